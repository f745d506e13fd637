#include "window/list_view.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace josephus {

ListView::ListView(const ListControl& list, QWidget* parent) : QListView(parent), model_(list) {
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setModel(&model_);
  updateGrid();
}

void ListView::removeRow(std::size_t row, std::string_view text) {
  model_.removeRow(row, text);
  // Laid out now, the list is painted in the same round as the rest of the
  // press; the view would otherwise lay it out and paint it in a round of
  // its own.
  executeDelayedItemsLayout();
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
