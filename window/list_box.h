#pragma once

#include <QAbstractScrollArea>

#include "model/list_control.h"

namespace josephus {

// A list box that paints its entries straight from a list of the window
// state. Only the rows in view are ever read, so a press on a circle of
// thirty thousand costs about what it costs on a circle of ten, and there is
// no second copy of the entries to keep in step.
class ListBox final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit ListBox(const ListControl& list, QWidget* parent = nullptr);

  // Shows the list as it is now. The list is rebuilt on every press, so the
  // selection goes; the scroll position stays where it can.
  void refresh();

  [[nodiscard]] int rowCount() const noexcept;
  [[nodiscard]] QString rowText(int row) const;
  [[nodiscard]] int currentRow() const noexcept { return current_; }
  [[nodiscard]] QRect rowRect(int row) const;  // in viewport coordinates
  [[nodiscard]] int rowHeight() const;

  void setCurrentRow(int row);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  [[nodiscard]] int visibleRows() const;
  void updateScrollBar();

  const ListControl& list_;
  int current_ = -1;
};

}  // namespace josephus
