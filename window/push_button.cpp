#include "window/push_button.h"

#include <QKeyEvent>

#include "window/qt_faults.h"

namespace josephus {
namespace {

bool IsEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

// Hands Return and Enter to the button's own key handling as Space, any other
// key as it came.
template <typename Handle>
void AsSpace(QKeyEvent* event, Handle handle) {
  if (!IsEnter(*event)) {
    handle(event);
    return;
  }
  QKeyEvent space(event->type(), Qt::Key_Space, event->modifiers(), QStringLiteral(" "),
                  event->isAutoRepeat());
  handle(&space);
  event->setAccepted(space.isAccepted());
}

// Qt's QAbstractButton repaints the released button at once, before it
// emits clicked, so every click would cost two paints; the button is painted
// with the click's result instead.
template <typename Release>
void PaintWithTheClick([[maybe_unused]] QWidget& button, Release release) {
#if JOSEPHUS_QT_BUTTON_PAINTS_BEFORE_CLICKED
  button.setUpdatesEnabled(false);
  release();
  button.setUpdatesEnabled(true);
#else
  release();
#endif
}

}  // namespace

void PushButton::keyPressEvent(QKeyEvent* event) {
  AsSpace(event, [this](QKeyEvent* key) { QPushButton::keyPressEvent(key); });
}

void PushButton::keyReleaseEvent(QKeyEvent* event) {
  PaintWithTheClick(*this,
                    [&] { AsSpace(event, [this](QKeyEvent* key) { QPushButton::keyReleaseEvent(key); }); });
}

void PushButton::mouseReleaseEvent(QMouseEvent* event) {
  PaintWithTheClick(*this, [&] { QPushButton::mouseReleaseEvent(event); });
}

}  // namespace josephus
