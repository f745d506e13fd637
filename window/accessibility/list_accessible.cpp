#include <QAbstractItemView>
#include <QAccessible>
#include <QEvent>
#include <QPointer>

#include <memory>

#include "window/accessibility/factories.h"
#include "window/accessibility/stock_wrapper.h"
#include "window/list_view.h"
#include "window/qt_faults.h"

// Any of these faults of Qt's list interface takes one of the window's own
// in its place.
#define JOSEPHUS_LIST_ACCESSIBLE                                                 \
  (JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS || JOSEPHUS_QT_LIST_DESCRIBES_ANY_ROW || \
   JOSEPHUS_QT_LIST_FOCUS_IN_TELLS_NO_ROW)

namespace josephus::accessibility {

#if JOSEPHUS_LIST_ACCESSIBLE
namespace {

#if JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS
// What a table call answers for a row or column the list does not have:
// an empty cell, selected never, spanning nothing.
class MissingCell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  explicit MissingCell(QAbstractItemView* view) : view_(view) {}
  ~MissingCell() override = default;

  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                   : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return -1; }
  int rowIndex() const override { return -1; }
  int columnExtent() const override { return 0; }
  int rowExtent() const override { return 0; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QPointer<QAbstractItemView> view_;
};
#endif

#if JOSEPHUS_QT_LIST_FOCUS_IN_TELLS_NO_ROW
// Tells assistive technology of the current row when the list takes the
// focus. Qt (6.4 and 6.8) tells only of the list itself on focus in, so a
// screen reader says the list's name and size but not where in it the user is.
class FocusRowTeller final : public QObject {
 public:
  explicit FocusRowTeller(QAbstractItemView* view) : QObject(view), view_(view) {
    view->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt sends the list's own focus event after this one; the row follows it.
    if (watched == view_ && event->type() == QEvent::FocusIn) {
      QMetaObject::invokeMethod(this, &FocusRowTeller::tell, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void tell() const {
    const QModelIndex current = view_->currentIndex();
    if (!view_->hasFocus() || !current.isValid() || !QAccessible::isActive()) return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view_);
    QAccessibleTableInterface* table = list != nullptr ? list->tableInterface() : nullptr;
    if (table == nullptr) return;
    const int child = list->indexOfChild(table->cellAt(current.row(), current.column()));
    if (child < 0) return;
    QAccessibleEvent focus(view_, QAccessible::Focus);
    focus.setChild(child);
    QAccessible::updateAccessibility(&focus);
  }

  QAbstractItemView* view_;
};
#endif

// Qt's list interface as the window's lists need it. Qt 6.4's AT-SPI adaptor
// uses cellAt(row, column)->tableCellInterface() without a null check, and
// Qt's list interface has no cell outside the list's rows and column, nor
// any at all without a model: such calls crash. Here every cell asked for
// exists, and a list without a model (the hidden working list) offers no
// table at all. Qt's header numbering describes rows and columns the list
// does not have; here only its own are described.
class ListAccessible final : public StockWrapper, public QAccessibleTableInterface {
 public:
  ListAccessible(QAccessibleInterface* stock, [[maybe_unused]] QAbstractItemView* view)
      : StockWrapper(stock),
#if JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS
        view_(view),
#endif
        table_(stock->tableInterface()) {
#if JOSEPHUS_QT_LIST_FOCUS_IN_TELLS_NO_ROW
    new FocusRowTeller(view);
#endif
  }

#if JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS
  ~ListAccessible() override {
    if (missingId_ != 0) QAccessible::deleteAccessibleInterface(missingId_);
  }
#endif

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) {
      return hasTable() ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }
    return StockWrapper::interface_cast(type);
  }

#if JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Qt's list takes every list item handed to it for one of its own cells.
    if (child == nullptr || (missingId_ != 0 && child == QAccessible::accessibleInterface(missingId_)))
      return -1;
    return StockWrapper::indexOfChild(child);
  }

  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return missing();
    QAccessibleInterface* cell = table_->cellAt(row, column);
    return cell != nullptr && cell->tableCellInterface() != nullptr ? cell : missing();
  }
#else
  QAccessibleInterface* cellAt(int row, int column) const override { return table_->cellAt(row, column); }
#endif
  QAccessibleInterface* caption() const override { return table_->caption(); }
  QAccessibleInterface* summary() const override { return table_->summary(); }
#if JOSEPHUS_QT_LIST_DESCRIBES_ANY_ROW
  // Qt's model numbers rows in their headers as row + 1, whatever the row.
  QString columnDescription(int column) const override {
    return column >= 0 && column < columnCount() ? table_->columnDescription(column) : QString();
  }
  QString rowDescription(int row) const override {
    return row >= 0 && row < rowCount() ? table_->rowDescription(row) : QString();
  }
#else
  QString columnDescription(int column) const override { return table_->columnDescription(column); }
  QString rowDescription(int row) const override { return table_->rowDescription(row); }
#endif
  int columnCount() const override { return hasTable() ? table_->columnCount() : 0; }
  int rowCount() const override { return hasTable() ? table_->rowCount() : 0; }
  int selectedCellCount() const override { return table_->selectedCellCount(); }
  int selectedColumnCount() const override { return table_->selectedColumnCount(); }
  int selectedRowCount() const override { return table_->selectedRowCount(); }
  QList<QAccessibleInterface*> selectedCells() const override { return table_->selectedCells(); }
  QList<int> selectedColumns() const override { return table_->selectedColumns(); }
  QList<int> selectedRows() const override { return table_->selectedRows(); }
  bool isColumnSelected(int column) const override { return table_->isColumnSelected(column); }
  bool isRowSelected(int row) const override { return table_->isRowSelected(row); }
  bool selectRow(int row) override { return table_->selectRow(row); }
  bool selectColumn(int column) override { return table_->selectColumn(column); }
  bool unselectRow(int row) override { return table_->unselectRow(row); }
  bool unselectColumn(int column) override { return table_->unselectColumn(column); }
  void modelChange(QAccessibleTableModelChangeEvent* event) override { table_->modelChange(event); }

 private:
#if JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS
  [[nodiscard]] bool hasTable() const { return table_ != nullptr && view_->model() != nullptr; }

  // One for the list, kept in Qt's cache like the list's own cells.
  QAccessibleInterface* missing() const {
    if (missingId_ == 0) missingId_ = QAccessible::registerAccessibleInterface(new MissingCell(view_));
    return QAccessible::accessibleInterface(missingId_);
  }

  QAbstractItemView* view_;
#else
  [[nodiscard]] bool hasTable() const { return table_ != nullptr; }
#endif
  QAccessibleTableInterface* table_;
#if JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS
  mutable QAccessible::Id missingId_ = 0;
#endif
};

}  // namespace
#endif

QAccessibleInterface* ListFactory([[maybe_unused]] const QString& className,
                                  [[maybe_unused]] QObject* object) {
#if JOSEPHUS_LIST_ACCESSIBLE
  if (className != QLatin1String(ListView::staticMetaObject.className()) || object == nullptr) return nullptr;
  QAccessibleInterface* stock = StockInterface(object, &ListFactory);
  if (stock == nullptr) return nullptr;
  return new ListAccessible(stock, static_cast<ListView*>(object));
#else
  return nullptr;  // Qt's own list is as the window needs it
#endif
}

}  // namespace josephus::accessibility
