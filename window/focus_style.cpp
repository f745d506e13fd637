#include "window/focus_style.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace josephus {
namespace {

// The web accessibility guidelines' relative luminance and contrast ratio.
double Luminance(const QColor& colour) {
  const auto linear = [](float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& one, const QColor& other) {
  const double a = Luminance(one);
  const double b = Luminance(other);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// What a ring stands on: the control's text colour and face, and what the
// ring's pixels show without the focus where that differs from the face.
struct RingGround {
  QColor text;
  QColor face;
  QColor unfocused{};  // NOLINT(readability-redundant-member-init): lets initializers leave it out
};

// The control's text colour where it stands out 3:1 (the least a non-text
// cue needs) from the face and from what the ring's pixels show without the
// focus, else black or white, whichever stands out more from both.
QColor RingColour(const RingGround& ground) {
  const QColor unfocused = ground.unfocused.isValid() ? ground.unfocused : ground.face;
  const auto least = [&](const QColor& colour) {
    return std::min(Contrast(colour, ground.face), Contrast(colour, unfocused));
  };
  if (least(ground.text) >= 3) return ground.text;
  return least(Qt::black) >= least(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

void DrawRing(QPainter* painter, const QRect& rect, const QColor& colour,
              int width = FocusStyle::kRingWidth) {
  painter->fillRect(rect.left(), rect.top(), rect.width(), width, colour);
  painter->fillRect(rect.left(), rect.bottom() - width + 1, rect.width(), width, colour);
  painter->fillRect(rect.left(), rect.top() + width, width, rect.height() - 2 * width, colour);
  painter->fillRect(rect.right() - width + 1, rect.top() + width, width, rect.height() - 2 * width, colour);
}

// A control's edge: the window's text colour where it stands out 3:1 from the
// window, else black or white.
void DrawEdge(QPainter* painter, const QRect& rect, const QPalette& palette) {
  DrawRing(painter, rect,
           RingColour({.text = palette.windowText().color(), .face = palette.window().color()}), 1);
}

bool IsBox(const QWidget* widget) {
  return qobject_cast<const QAbstractScrollArea*>(widget) != nullptr ||
         qobject_cast<const QLineEdit*>(widget) != nullptr;
}

}  // namespace

FocusStyle::FocusStyle(QStyle* base) : QProxyStyle(base) {}

// A box's frame leaves room for the ring just inside the style's own frame,
// and a list's rows keep their numbers a pixel clear of the row's ring.
int FocusStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const int value = QProxyStyle::pixelMetric(metric, option, widget);
  if (metric == PM_DefaultFrameWidth && qobject_cast<const QAbstractScrollArea*>(widget) != nullptr)
    return value + kRingWidth;
  if (metric == PM_FocusFrameHMargin && qobject_cast<const QAbstractItemView*>(widget) != nullptr)
    return value + 1;
  return value;
}

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  const QPalette& palette = option->palette;
  switch (element) {
    case PE_FrameFocusRect:
      if (qobject_cast<const QAbstractButton*>(widget) != nullptr) {
        DrawRing(painter, option->rect,
                 RingColour({.text = palette.buttonText().color(), .face = palette.button().color()}));
      } else if ((option->state & State_Selected) != 0) {
        // A row of a list, a pixel in from its neighbours and the box's ring;
        // some styles show a selected row in other colours while the list
        // has no focus.
        DrawRing(painter, option->rect.adjusted(1, 1, -1, -1),
                 RingColour({.text = palette.highlightedText().color(),
                             .face = palette.highlight().color(),
                             .unfocused = palette.color(QPalette::Inactive, QPalette::Highlight)}));
      } else {
        DrawRing(painter, option->rect.adjusted(1, 1, -1, -1),
                 RingColour({.text = palette.text().color(), .face = palette.base().color()}));
      }
      return;
    case PE_PanelLineEdit:
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
          frame != nullptr && (option->state & State_HasFocus) != 0 && IsBox(widget)) {
        const int width = frame->lineWidth;
        DrawRing(painter, option->rect.adjusted(width, width, -width, -width),
                 RingColour({.text = palette.text().color(), .face = palette.base().color()}));
      }
      if (edged_ && IsBox(widget)) DrawEdge(painter, option->rect, palette);
      return;
    default:
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
  }
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  // A list's rows keep their colours without the focus, as in a classic list
  // box: the ring, not a change of colour, tells where the focus is, and no
  // ring colour could stand out from both a greyed and a focused selection.
  if (const auto* row = qstyleoption_cast<const QStyleOptionViewItem*>(option);
      element == CE_ItemViewItem && row != nullptr && (row->state & State_Enabled) != 0) {
    QStyleOptionViewItem active(*row);
    active.state |= State_Active;
    QProxyStyle::drawControl(element, &active, painter, widget);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
  if (element == CE_PushButtonBevel && edged_) DrawEdge(painter, option->rect, option->palette);
  if (element != CE_ShapedFrame || qobject_cast<const QAbstractScrollArea*>(widget) == nullptr) return;
  // Inside the style's own frame, the room for the ring shows the box's face
  // until the box has the focus.
  const QPalette& palette = option->palette;
  const int width = QProxyStyle::pixelMetric(PM_DefaultFrameWidth, option, widget);
  const QRect ring = option->rect.adjusted(width, width, -width, -width);
  const bool focused = (option->state & State_HasFocus) != 0;
  DrawRing(painter, ring,
           focused ? RingColour({.text = palette.text().color(), .face = palette.base().color()})
                   : palette.base().color());
  if (edged_) DrawEdge(painter, option->rect, palette);
}

}  // namespace josephus
