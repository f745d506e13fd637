#pragma once

#include <QAccessible>
#include <QAccessibleInterface>

namespace josephus::accessibility {

// Qt's own interface for `object`, as Qt would make it without the factory
// `self`. Qt offers no way to ask the stock factory directly, so `self` steps
// aside while Qt makes one. The interface belongs to Qt's cache, which
// deletes it with the object.
QAccessibleInterface* StockInterface(QObject* object, QAccessible::InterfaceFactory self);

// Qt's own interface with a few answers changed: everything not overridden
// goes to the stock interface. Made by a factory, after the stock interface
// is in Qt's cache, so that Qt finds this one first for the object.
class StockWrapper : public QAccessibleInterface {
 public:
  explicit StockWrapper(QAccessibleInterface* stock) : stock_(stock) {}

  bool isValid() const override { return stock_->isValid(); }
  QObject* object() const override { return stock_->object(); }
  QWindow* window() const override { return stock_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    return stock_->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return stock_->focusChild(); }
  QAccessibleInterface* childAt(int x, int y) const override { return stock_->childAt(x, y); }
  QAccessibleInterface* parent() const override { return stock_->parent(); }
  QAccessibleInterface* child(int index) const override { return stock_->child(index); }
  int childCount() const override { return stock_->childCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override { return stock_->indexOfChild(child); }
  QString text(QAccessible::Text kind) const override { return stock_->text(kind); }
  void setText(QAccessible::Text kind, const QString& text) override { stock_->setText(kind, text); }
  QRect rect() const override { return stock_->rect(); }
  QAccessible::Role role() const override { return stock_->role(); }
  QAccessible::State state() const override { return stock_->state(); }
  QColor foregroundColor() const override { return stock_->foregroundColor(); }
  QColor backgroundColor() const override { return stock_->backgroundColor(); }
  void* interface_cast(QAccessible::InterfaceType type) override { return stock_->interface_cast(type); }
  void virtual_hook(int id, void* data) override { stock_->virtual_hook(id, data); }

 protected:
  [[nodiscard]] QAccessibleInterface* stock() const noexcept { return stock_; }

 private:
  QAccessibleInterface* stock_;  // owned by Qt's cache
};

}  // namespace josephus::accessibility
