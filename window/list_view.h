#pragma once

#include <QListView>

#include <cstddef>

#include "model/list_control.h"
#include "window/list_model.h"

namespace josephus {

// A list box of the window: Qt's list view over one list of the window
// state. Every row is as high as one line of text, so the view lays out a
// list of thirty thousand without asking for any row's size, and as in a classic
// list box the box shows only whole rows: its height snaps down to them.
class ListView final : public QListView {
  Q_OBJECT

 public:
  explicit ListView(QWidget* parent = nullptr);

  // Shows `list`, which outlives the view.
  void bind(const ListControl& list) { model_.bind(list); }

  // Shows a list that may have changed throughout: a new circle or none.
  void reload();

  // The list is about to lose the entry at `row`, and then has lost it; the
  // view keeps its scroll position and current row by itself.
  void beginRemoveRow(std::size_t row) { model_.beginRemoveRow(row); }
  void endRemoveRow();

  // A hidden list offers no rows, so that assistive technology finds none
  // claiming a place on screen (where Qt's rows would).
  void setVisible(bool visible) override;

 protected:
  void changeEvent(QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateGrid();
  void snapToWholeRows();
  void describeEmptiness();

  ListModel model_;
  int placedHeight_ = 0;   // as the window placed the box
  int snappedHeight_ = 0;  // the whole rows of it that the box shows
};

}  // namespace josephus
