#pragma once

#include <QAbstractListModel>

#include <string>
#include <vector>

#include "model/list_control.h"

namespace josephus {

// Presents one list of the window state to a list view. After each click
// sync() compares the list with what the view shows and reports only the
// rows that changed, so a press on a circle of thousands repaints a few rows
// instead of refilling the view.
class ListModel final : public QAbstractListModel {
 public:
  explicit ListModel(const ListControl& list, QObject* parent = nullptr);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

  void sync();

 private:
  const ListControl& list_;
  std::vector<std::string> shown_;  // what the view holds, mirrored for the comparison
};

}  // namespace josephus
