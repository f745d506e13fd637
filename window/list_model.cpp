#include "window/list_model.h"

#include <algorithm>

#include "model/conversions.h"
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
  return ToQString(text(static_cast<std::size_t>(index.row())));
}

std::string_view ListModel::text(std::size_t row) const {
  if (!leaving_ || row < leaving_->row) return list_->text(row);
  return row == leaving_->row ? std::string_view{leaving_->text} : list_->text(row - 1);
}

void ListModel::reset() {
  beginResetModel();
  rows_ = listSize();
  endResetModel();
}

void ListModel::removeRow(std::size_t row, std::string_view text) {
  if (listSize() + 1 != rows_ || row > listSize()) {
    reset();
    return;
  }
  const int at = static_cast<int>(row);
  leaving_ = Leaving{row, std::string{text}};
  beginRemoveRows({}, at, at);
  leaving_.reset();
  rows_ = listSize();
  endRemoveRows();
}

void ListModel::changeRow(std::size_t row) {
  if (listSize() != rows_) {
    reset();
    return;
  }
  if (row >= rows_) return;
  const QModelIndex changed = index(static_cast<int>(row));
  emit dataChanged(changed, changed, {Qt::DisplayRole});
}

std::size_t RowOfNumber(const ListControl& ascending, std::int32_t number) {
  const auto& entries = ascending.entries();
  const auto below = [number](const std::string& entry) { return TextValue(entry) < number; };
  return static_cast<std::size_t>(std::ranges::partition_point(entries, below) - entries.begin());
}

}  // namespace josephus
