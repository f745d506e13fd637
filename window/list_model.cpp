#include "window/list_model.h"

#include <algorithm>
#include <iterator>

namespace josephus {

ListModel::ListModel(const ListControl& list, QObject* parent) : QAbstractListModel(parent), list_(list) {
  shown_.assign(list_.entries().begin(), list_.entries().end());
}

int ListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() ||
      (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
    return {};
  }
  const std::string& text = shown_[static_cast<std::size_t>(index.row())];
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void ListModel::sync() {
  const auto now = list_.entries();
  // Every change a click makes is one run of rows: the rows before and after
  // it are the same in both.
  const auto [oldFirst, newFirst] = std::mismatch(shown_.begin(), shown_.end(), now.begin(), now.end());
  const auto head = std::distance(shown_.begin(), oldFirst);
  const auto [oldLast, newLast] = std::mismatch(shown_.rbegin(), std::make_reverse_iterator(oldFirst),
                                                now.rbegin(), std::make_reverse_iterator(newFirst));
  const auto oldEnd = std::distance(shown_.begin(), oldLast.base());
  const auto newEnd = std::distance(now.begin(), newLast.base());
  const auto removed = oldEnd - head;
  const auto added = newEnd - head;
  if (removed == 0 && added == 0) return;

  const auto first = static_cast<int>(head);
  if (removed == added) {
    std::copy(now.begin() + head, now.begin() + newEnd, shown_.begin() + head);
    emit dataChanged(index(first), index(first + static_cast<int>(added) - 1), {Qt::DisplayRole});
    return;
  }
  if (removed > 0) {
    beginRemoveRows({}, first, first + static_cast<int>(removed) - 1);
    shown_.erase(shown_.begin() + head, shown_.begin() + oldEnd);
    endRemoveRows();
  }
  if (added > 0) {
    beginInsertRows({}, first, first + static_cast<int>(added) - 1);
    shown_.insert(shown_.begin() + head, now.begin() + head, now.begin() + newEnd);
    endInsertRows();
  }
}

}  // namespace josephus
