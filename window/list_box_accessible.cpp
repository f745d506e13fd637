/*
 * Presents a ListBox to assistive tools as a list whose children are its rows. Qt calls the
 * installed factory for a widget's interface; that interface makes a row's own interface when
 * child is first asked for it, registers it and remembers its id. Rows hold no text or state, only
 * an index, and ask the box at each call, so they stay right after the list is rebuilt.
 */
#include "window/list_box_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>

#include <unordered_map>

#include "window/list_box.h"

namespace josephus {
namespace {

// One row. It stands for a place in the list, not a participant: its text
// is whatever the row shows now.
class RowAccessible final : public QAccessibleInterface {
 public:
  RowAccessible(ListBox* box, int row) : box_(box), row_(row) {}

  // False once the box is destroyed, which clears the QPointer, or while the list is too short:
  // row 30 is invalid in a list of 10 and valid again when the list grows.
  [[nodiscard]] bool isValid() const override { return box_ && row_ < box_->rowCount(); }
  // A row is no QObject; the box's selection event names it by child index instead, which leads to
  // child() below.
  [[nodiscard]] QObject* object() const override { return nullptr; }
  [[nodiscard]] QWindow* window() const override { return box_ ? box_->window()->windowHandle() : nullptr; }
  [[nodiscard]] QAccessibleInterface* parent() const override {
    return box_ ? QAccessible::queryAccessibleInterface(box_.data()) : nullptr;
  }
  [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
  [[nodiscard]] int childCount() const override { return 0; }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  [[nodiscard]] QString text(QAccessible::Text t) const override {
    return isValid() && t == QAccessible::Name ? box_->rowText(row_) : QString{};
  }
  void setText(QAccessible::Text, const QString&) override {}
  [[nodiscard]] QRect rect() const override {
    if (!isValid()) return {};
    const QRect local = box_->rowRect(row_);
    return {box_->viewport()->mapToGlobal(local.topLeft()), local.size()};
  }
  [[nodiscard]] QAccessible::Role role() const override { return QAccessible::ListItem; }
  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state;
    state.selectable = true;
    state.focusable = true;
    if (!isValid()) return state;
    state.selected = box_->currentRow() == row_;
    state.focused = state.selected && box_->hasFocus();
    const QRect local = box_->rowRect(row_);
    state.invisible = !box_->viewport()->rect().intersects(local);
    state.offscreen = state.invisible;
    return state;
  }

 private:
  QPointer<ListBox> box_;
  int row_;
};

class ListBoxAccessible final : public QAccessibleWidget {
 public:
  explicit ListBoxAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::List) {}
  ~ListBoxAccessible() override {
    // Registered interfaces stay in Qt's cache until deleted by id, so the rows have to go with
    // their list.
    for (const auto& [row, id] : rows_) QAccessible::deleteAccessibleInterface(id);
  }

  // Counts rows in place of child widgets, which keeps the viewport and scroll bars out of the
  // tree.
  [[nodiscard]] int childCount() const override { return box()->rowCount(); }

  [[nodiscard]] QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    if (const auto found = rows_.find(index); found != rows_.end()) {
      return QAccessible::accessibleInterface(found->second);
    }
    auto* row = new RowAccessible(box(), index);
    // Registering hands the row to the cache, so the pointer returned is not the caller's to
    // delete. Later calls for this index find the id and return the same object.
    rows_.emplace(index, QAccessible::registerAccessibleInterface(row));
    return row;
  }

  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
    // Finds only rows that child has already made, by comparing pointers.
    for (const auto& [row, id] : rows_) {
      if (QAccessible::accessibleInterface(id) == child) return row;
    }
    return -1;
  }

  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = box()->viewport()->mapFromGlobal(QPoint(x, y));
    if (!box()->viewport()->rect().contains(local)) return nullptr;
    // With row 20 at the top and rows of 16 pixels, a point 35 pixels down is row 22. Below the
    // last row, child's bounds check gives null.
    const int row = box()->verticalScrollBar()->value() + local.y() / box()->rowHeight();
    return child(row);
  }

 private:
  [[nodiscard]] ListBox* box() const { return static_cast<ListBox*>(widget()); }

  // Row interfaces are made when first asked for and then kept, as Qt's own
  // item views do; the accessibility cache owns them.
  mutable std::unordered_map<int, QAccessible::Id> rows_;
};

QAccessibleInterface* ListBoxFactory(const QString& className, QObject* object) {
  // Compares the full class name, namespace included; the match is what makes the static_cast in
  // box() valid. Null leaves other classes to other factories.
  if (className == QLatin1String(ListBox::staticMetaObject.className()) && object != nullptr &&
      object->isWidgetType()) {
    return new ListBoxAccessible(static_cast<QWidget*>(object));
  }
  return nullptr;
}

}  // namespace

void InstallListBoxAccessibility() {
  // The initializer runs once, at the first call, however many boxes are constructed.
  static const bool installed = [] {
    QAccessible::installFactory(&ListBoxFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace josephus
