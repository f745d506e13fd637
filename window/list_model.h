#pragma once

#include <QAbstractListModel>

#include <cstddef>

#include "model/list_control.h"

namespace josephus {

// One list of the window state as rows for a view, read in place, nothing
// copied. The procedures change the list under the model, so it keeps the
// row count the views were last told until each change is told.
class ListModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit ListModel(QObject* parent = nullptr);

  // Shows `list`, which outlives the model, from now on; until then the
  // model has no rows.
  void bind(const ListControl& list);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // Tells the views that every row may have changed.
  void reset();

  // The list is about to lose the entry at `row`, and nothing else; the
  // views are told before and after, each end in its turn.
  void beginRemoveRow(std::size_t row);
  void endRemoveRow();

 private:
  [[nodiscard]] std::size_t listSize() const;

  const ListControl* list_ = nullptr;
  std::size_t rows_ = 0;  // as the views were last told
};

}  // namespace josephus
