/*
 * Answers views from the bound list in place, within rows_, which moves only in a reset or at the
 * end of a removal; so beginRemoveRow, the list's change and endRemoveRow must follow in that
 * order.
 */
#include "window/list_model.h"

#include "window/qt_text.h"

namespace josephus {

ListModel::ListModel(QObject* parent) : QAbstractListModel(parent) {}

void ListModel::bind(const ListControl& list) {
  list_ = &list;
  reset();
}

std::size_t ListModel::listSize() const { return list_ != nullptr ? list_->size() : 0; }

int ListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_);
}

// Views ask for indexes row by row while laying out; this answers without
// the base class's round of virtual calls.
QModelIndex ListModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || column != 0 || row < 0 || static_cast<std::size_t>(row) >= rows_) return {};
  return createIndex(row, column);
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || static_cast<std::size_t>(index.row()) >= rows_) {
    return {};
  }
  return ToQString(list_->text(static_cast<std::size_t>(index.row())));
}

void ListModel::reset() {
  beginResetModel();
  rows_ = listSize();
  endResetModel();
}

void ListModel::beginRemoveRow(std::size_t row) {
  const int at = static_cast<int>(row);
  beginRemoveRows({}, at, at);
}

void ListModel::endRemoveRow() {
  // Counted after the entry is gone and before the views hear of it: of 5 rows, they find 4 when
  // endRemoveRows makes them ask.
  rows_ = listSize();
  endRemoveRows();
}

}  // namespace josephus
