/*
 * Paints the entries of a list and lets keys and the mouse pick one of them. The vertical scroll
 * bar's value is the index of the top row, and painting, rowRect and mouse hits all convert
 * through it. Keys and presses go to setCurrentRow, which scrolls, repaints and tells screen
 * readers. Nothing here watches the list, so refresh has to be called after it changes, or the
 * scroll range and selection go stale.
 */
#include "window/list_box.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

#include "window/list_box_accessible.h"
#include "window/qt_text.h"

namespace josephus {
namespace {

constexpr int kTextMargin = 2;

}  // namespace

// Keeps a reference to the list, which therefore has to outlive the box.
ListBox::ListBox(const ListControl& list, QWidget* parent) : QAbstractScrollArea(parent), list_(list) {
  InstallListBoxAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  updateScrollBar();
}

int ListBox::rowCount() const noexcept { return static_cast<int>(list_.size()); }

QString ListBox::rowText(int row) const {
  return row < 0 ? QString{} : ToQString(list_.text(static_cast<std::size_t>(row)));
}

int ListBox::rowHeight() const { return fontMetrics().height(); }

// Counts whole rows: 100 pixels at 16 a row give 6. The floor of 1 keeps the page keys moving when
// the viewport is shorter than a row.
int ListBox::visibleRows() const { return std::max(1, viewport()->height() / rowHeight()); }

QRect ListBox::rowRect(int row) const {
  const int top = (row - verticalScrollBar()->value()) * rowHeight();
  return {0, top, viewport()->width(), rowHeight()};
}

void ListBox::refresh() {
  current_ = -1;
  updateScrollBar();
  viewport()->update();
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
  }
}

void ListBox::updateScrollBar() {
  // Scrolls by whole rows, as a list box does.
  QScrollBar* bar = verticalScrollBar();
  // 41 rows with 10 in view give a range of 0 to 31, so the last page is full. When the range
  // shrinks, the bar pulls its value back into it.
  bar->setRange(0, std::max(0, rowCount() - visibleRows()));
  bar->setPageStep(visibleRows());
  bar->setSingleStep(1);
}

void ListBox::setCurrentRow(int row) {
  // With an empty list both bounds are -1, so any request ends as no selection.
  row = std::clamp(row, -1, rowCount() - 1);
  if (row == current_) return;
  current_ = row;
  if (row >= 0) {
    QScrollBar* bar = verticalScrollBar();
    // Scrolls no further than needed: with 10 rows in view from row 0, choosing row 12 moves the
    // bar to 3, which shows rows 3 to 12.
    if (row < bar->value()) bar->setValue(row);
    if (row >= bar->value() + visibleRows()) bar->setValue(row - visibleRows() + 1);
  }
  viewport()->update();
  if (row >= 0 && QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::Selection);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
  }
}

void ListBox::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const int first = verticalScrollBar()->value();
  // Reaches one row past the repainted area at most and stops at the list's end; for an empty list
  // it is -1 and nothing is drawn.
  const int last = std::min(rowCount() - 1, first + event->rect().bottom() / rowHeight() + 1);
  const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
  for (int row = first + std::max(0, event->rect().top() / rowHeight()); row <= last; ++row) {
    const QRect rect = rowRect(row);
    const bool selected = row == current_;
    if (selected) painter.fillRect(rect, palette().brush(group, QPalette::Highlight));
    painter.setPen(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     rowText(row));
    if (selected && hasFocus()) {
      QStyleOptionFocusRect option;
      option.initFrom(this);
      option.rect = rect;
      option.backgroundColor = palette().color(group, QPalette::Highlight);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
  }
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  const int page = visibleRows();
  // Without a selection the page keys count from row 0; a target past the end is left to
  // setCurrentRow's clamp.
  const int from = std::max(current_, 0);
  switch (event->key()) {
    case Qt::Key_Up:
      setCurrentRow(current_ < 0 ? 0 : current_ - 1);
      break;
    case Qt::Key_Down:
      setCurrentRow(current_ + 1);
      break;
    case Qt::Key_PageUp:
      setCurrentRow(std::max(0, from - page));
      break;
    case Qt::Key_PageDown:
      setCurrentRow(from + page);
      break;
    case Qt::Key_Home:
      setCurrentRow(0);
      break;
    case Qt::Key_End:
      setCurrentRow(rowCount() - 1);
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  event->accept();
}

void ListBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const int row = verticalScrollBar()->value() + event->position().toPoint().y() / rowHeight();
    // A press below the last row keeps the selection; unchecked, the clamp would turn it into the
    // last row.
    if (row < rowCount()) setCurrentRow(row);
  }
  QAbstractScrollArea::mousePressEvent(event);
}

// The scroll bar counts rows, not pixels: repaint rather than shift.
void ListBox::scrollContentsBy(int, int) { viewport()->update(); }

void ListBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBar();
}

void ListBox::changeEvent(QEvent* event) {
  // Another font can change rowHeight, and with it how many rows fit.
  if (event->type() == QEvent::FontChange) updateScrollBar();
  QAbstractScrollArea::changeEvent(event);
}

void ListBox::focusInEvent(QFocusEvent* event) {
  viewport()->update();
  QAbstractScrollArea::focusInEvent(event);
}

void ListBox::focusOutEvent(QFocusEvent* event) {
  viewport()->update();
  QAbstractScrollArea::focusOutEvent(event);
}

}  // namespace josephus
