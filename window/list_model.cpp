#include "window/list_model.h"

#include "window/qt_text.h"

namespace josephus {

ListModel::ListModel(const ListControl& list, QObject* parent) : QAbstractListModel(parent), list_(list) {}

int ListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(list_.size());
}

// Views ask for indexes row by row while laying out; this answers without
// the base class's round of virtual calls.
QModelIndex ListModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || column != 0 || row < 0 || static_cast<std::size_t>(row) >= list_.size()) return {};
  return createIndex(row, column);
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || static_cast<std::size_t>(index.row()) >= list_.size()) {
    return {};
  }
  return ToQString(list_.text(static_cast<std::size_t>(index.row())));
}

void ListModel::reset() {
  beginResetModel();
  endResetModel();
}

}  // namespace josephus
