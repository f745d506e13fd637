#pragma once

#include <QListView>

#include "model/list_control.h"
#include "window/list_model.h"

namespace josephus {

// A list box of the window: Qt's list view over one list of the window
// state. Every row is one line of the font, so the view lays out a list of
// thirty thousand without asking for any row's size.
class ListView final : public QListView {
  Q_OBJECT

 public:
  explicit ListView(const ListControl& list, QWidget* parent = nullptr);

  // Shows the list as it is now. The list is rebuilt on every press, so the
  // selection goes; the scroll position stays where it can.
  void refresh();

  // A hidden list offers no rows, so that assistive technology finds none
  // claiming a place on screen.
  void setVisible(bool visible) override;

 protected:
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void updateGrid();

  ListModel model_;
};

}  // namespace josephus
