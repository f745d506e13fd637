#include "window/list_view.h"

#include <QFocusEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace josephus {

ListView::ListView(const ListControl& list, QWidget* parent) : QListView(parent), model_(list) {
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setModel(&model_);
  updateGrid();
}

void ListView::refresh() {
  if (model() == nullptr) return;
  QScrollBar* bar = verticalScrollBar();
  const int top = bar->value();
  model_.reset();
  // Lay out now rather than later, so that the old place can be taken again.
  executeDelayedItemsLayout();
  bar->setValue(std::min(top, bar->maximum()));
}

void ListView::setVisible(bool visible) {
  QAbstractItemModel* const wanted = visible ? &model_ : nullptr;
  if (model() != wanted) setModel(wanted);
  QListView::setVisible(visible);
}

void ListView::updateGrid() { setGridSize({1, fontMetrics().height()}); }

void ListView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) updateGrid();
  QListView::changeEvent(event);
}

// Coming in by keyboard with no current row, the view would make the first
// row current even when it is scrolled out of sight; the top row in view
// shows where the focus is.
void ListView::focusInEvent(QFocusEvent* event) {
  if (!currentIndex().isValid() && event->reason() != Qt::MouseFocusReason) {
    const QModelIndex top = indexAt({1, 1});
    if (top.isValid()) selectionModel()->setCurrentIndex(top, QItemSelectionModel::NoUpdate);
  }
  QListView::focusInEvent(event);
}

// An empty list has no row to carry the focus cue, so its first line does,
// as in a classic list box.
void ListView::paintEvent(QPaintEvent* event) {
  QListView::paintEvent(event);
  if (!hasFocus() || model_.rowCount() > 0) return;
  QPainter painter(viewport());
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.rect = {0, 0, viewport()->width(), gridSize().height()};
  option.backgroundColor = palette().color(QPalette::Base);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

}  // namespace josephus
