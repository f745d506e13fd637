#pragma once

#include <QAbstractListModel>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/list_control.h"

namespace josephus {

// One list of the window state as rows for a view, read in place: the rows
// are the list's entries in order, and nothing is copied. The procedures
// change the list under the model, so the model keeps the row count the
// views were last told, and the window tells it afterwards what changed.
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

  // The list has lost the entry `text` that stood at `row`, and nothing
  // else. While the views are being told, the rows read as they were before.
  // A list that does not match that is reset instead.
  void removeRow(std::size_t row, std::string_view text);

  // The entry at `row` has a new text.
  void changeRow(std::size_t row);

 private:
  [[nodiscard]] std::string_view text(std::size_t row) const;

  [[nodiscard]] std::size_t listSize() const;

  const ListControl* list_ = nullptr;
  std::size_t rows_ = 0;  // as the views were last told
  struct Leaving {
    std::size_t row;
    std::string text;
  };
  std::optional<Leaving> leaving_;  // the row being removed, until the views know
};

// The row at which `number` stands, or would stand, in a list of numbers in
// ascending order.
[[nodiscard]] std::size_t RowOfNumber(const ListControl& ascending, std::int32_t number);

}  // namespace josephus
