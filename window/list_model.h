#pragma once

#include <QAbstractListModel>

#include "model/list_control.h"

namespace josephus {

// One list of the window state as rows for a view, read in place: the rows
// are the list's entries in order, and nothing is copied. The list changes
// under the model on every press, so the window resets the model once the
// click has been handled.
class ListModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit ListModel(const ListControl& list, QObject* parent = nullptr);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // Tells the views that every row may have changed.
  void reset();

 private:
  const ListControl& list_;
};

}  // namespace josephus
