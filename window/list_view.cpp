#include "window/list_view.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include "model/texts.h"
#include "window/qt_faults.h"
#include "window/qt_text.h"

namespace josephus {

ListView::ListView(QWidget* parent) : QListView(parent) {
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setModel(&model_);
  updateGrid();
}

void ListView::reload() {
  model_.reset();
  describeEmptiness();
}

// A list with no rows says so to assistive technology; a screen reader
// would otherwise name it and stop, as if it had not finished.
void ListView::describeEmptiness() {
  const QString description =
      model() != nullptr && model()->rowCount() == 0 ? ToQString(texts::kEmptyListDescription) : QString();
  if (accessibleDescription() != description) setAccessibleDescription(description);
}

void ListView::endRemoveRow() {
  model_.endRemoveRow();
  // Laid out now, the list is painted in the same round as the rest of the
  // press; the view would otherwise lay it out and paint it in a round of
  // its own.
  executeDelayedItemsLayout();
}

// Qt's rows of a hidden list view tell assistive technology that they are
// on screen; without its model the hidden list has none.
void ListView::setVisible(bool visible) {
#if JOSEPHUS_QT_HIDDEN_LIST_ROWS_SHOW
  QAbstractItemModel* const wanted = visible ? &model_ : nullptr;
  if (model() != wanted) setModel(wanted);
#endif
  QListView::setVisible(visible);
  describeEmptiness();
}

// Qt 6.4's list view tells assistive technology that its new current row
// has the focus even when the list has not: when a press takes out the
// current row, a screen reader leaves the button for the list. Qt 6.8 checks
// the focus first.
void ListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
#if JOSEPHUS_QT_LIST_CLAIMS_FOCUS_FOR_ITS_ROW
  if (!hasFocus()) {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): what the list view adds is only that claim
    QAbstractItemView::currentChanged(current, previous);
    return;
  }
#endif
  QListView::currentChanged(current, previous);
}

// Rows stand as far apart as the style makes a row of one number high, so
// that no row reaches into the next one, its focus cue included.
void ListView::updateGrid() {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.features |= QStyleOptionViewItem::HasDisplay;
  option.text = QStringLiteral("0");
  setGridSize({1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, {}, this).height()});
  snapToWholeRows();
}

// The box is as high as it was placed, less what would show of a row cut
// off at the bottom; its top and width stay.
// The rows fill all that lies inside the frame, whose inner two pixels are
// the room the focus ring is drawn in.
void ListView::snapToWholeRows() {
  const int row = gridSize().height();
  const int frames = height() - maximumViewportSize().height();
  if (row <= 0 || placedHeight_ <= frames) return;
  snappedHeight_ = frames + (placedHeight_ - frames) / row * row;
  if (snappedHeight_ != height()) resize(width(), snappedHeight_);
}

void ListView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateGrid();
  QListView::changeEvent(event);
}

// The view's resize event is its viewport's, which follows the box's own.
void ListView::resizeEvent(QResizeEvent* event) {
  // A height that is not the snapped one is a new placement.
  if (height() != snappedHeight_) placedHeight_ = height();
  QListView::resizeEvent(event);
  snapToWholeRows();
}

// Coming in by keyboard with no current row, the view would make the first
// row current even when it is scrolled out of sight; the top row in view
// shows where the focus is.
void ListView::focusInEvent(QFocusEvent* event) {
  if (!currentIndex().isValid() && event->reason() != Qt::MouseFocusReason) {
    executeDelayedItemsLayout();  // a list just made anew has no rows in place yet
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
