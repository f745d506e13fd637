#include <QAbstractItemView>
#include <QAccessible>
#include <QEvent>
#include <QHash>
#include <QPointer>

#include <utility>

#include "window/accessibility/factories.h"
#include "window/accessibility/stock_wrapper.h"
#include "window/list_view.h"
#include "window/qt_faults.h"

// The list's rows are the window's own where Qt's keep the focus after the
// list has lost it, or where Qt can carry a row's place in the list.
#define JOSEPHUS_LIST_OWN_ROWS (JOSEPHUS_QT_LIST_ROW_KEEPS_FOCUS || !JOSEPHUS_QT_NO_OBJECT_ATTRIBUTES)

// Any of these faults of Qt's list interface, or rows of the window's own,
// take one of the window's own in its place.
#define JOSEPHUS_LIST_ACCESSIBLE                                                 \
  (JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS || JOSEPHUS_QT_LIST_DESCRIBES_ANY_ROW || \
   JOSEPHUS_QT_LIST_FOCUS_IN_TELLS_NO_ROW || JOSEPHUS_QT_LIST_HELP_IS_ITS_NAME || JOSEPHUS_LIST_OWN_ROWS)

// Rows of the window's own make Qt's selection interface refuse them (it
// takes only its own cells): the list then answers the selection itself.
#define JOSEPHUS_LIST_OWN_SELECTION (JOSEPHUS_LIST_OWN_ROWS && !JOSEPHUS_QT_NO_SELECTION_INTERFACE)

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

#if JOSEPHUS_LIST_OWN_ROWS
// A row of the list as assistive technology gets it: Qt's own cell, looked up
// afresh for every answer (Qt deletes its cells when the rows change), except
// that it says it has the focus only while the list has it (Qt's current row
// keeps saying so after the focus has left the list), and that where Qt
// carries attributes it tells its place and the list's size, which Orca 48
// reads instead of counting the rows on screen.
class RowAccessible final : public QAccessibleInterface
#if !JOSEPHUS_QT_NO_OBJECT_ATTRIBUTES
    ,
                            public QAccessibleAttributesInterface
#endif
{
 public:
  RowAccessible(QAbstractItemView* view, QAccessible::Id cell) : view_(view), cell_(cell) {}

  bool isValid() const override {
    const QAccessibleInterface* stock = cell();
    return stock != nullptr && stock->isValid();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    const QAccessibleInterface* stock = cell();
    return stock != nullptr ? stock->window() : nullptr;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    const QAccessibleInterface* stock = cell();
    return stock != nullptr ? stock->relations(match)
                            : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>{};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    const QAccessibleInterface* stock = cell();
    return stock != nullptr ? stock->text(kind) : QString();
  }
  void setText(QAccessible::Text kind, const QString& text) override {
    if (QAccessibleInterface* stock = cell()) stock->setText(kind, text);
  }
  QRect rect() const override {
    const QAccessibleInterface* stock = cell();
    return stock != nullptr ? stock->rect() : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    const QAccessibleInterface* stock = cell();
    QAccessible::State state;
    if (stock == nullptr) {
      state.invisible = true;
      return state;
    }
    state = stock->state();
#if JOSEPHUS_QT_LIST_ROW_KEEPS_FOCUS
    if (view_ == nullptr || !view_->hasFocus()) state.focused = false;
#endif
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
#if !JOSEPHUS_QT_NO_OBJECT_ATTRIBUTES
    if (type == QAccessible::AttributesInterface) return static_cast<QAccessibleAttributesInterface*>(this);
#endif
    QAccessibleInterface* stock = cell();
    return stock != nullptr ? stock->interface_cast(type) : nullptr;
  }

#if !JOSEPHUS_QT_NO_OBJECT_ATTRIBUTES
  QList<QAccessible::Attribute> attributeKeys() const override { return {QAccessible::Attribute::Custom}; }
  // ARIA's names for a member's place in its set, counted from 1.
  QVariant attributeValue(QAccessible::Attribute key) const override {
    QAccessibleInterface* stock = cell();
    const QAccessibleTableCellInterface* place = stock != nullptr ? stock->tableCellInterface() : nullptr;
    if (key != QAccessible::Attribute::Custom || place == nullptr || view_ == nullptr ||
        view_->model() == nullptr)
      return {};
    return QVariant::fromValue(
        QHash<QString, QString>{{QStringLiteral("posinset"), QString::number(place->rowIndex() + 1)},
                                {QStringLiteral("setsize"), QString::number(view_->model()->rowCount())}});
  }
#endif

 private:
  [[nodiscard]] QAccessibleInterface* cell() const { return QAccessible::accessibleInterface(cell_); }

  QPointer<QAbstractItemView> view_;
  QAccessible::Id cell_;  // Qt's cell, in Qt's cache while the row is there
};
#endif

// Qt's list interface as the window's lists need it. Qt 6.4's AT-SPI adaptor
// uses cellAt(row, column)->tableCellInterface() without a null check, and
// Qt's list interface has no cell outside the list's rows and column, nor
// any at all without a model: such calls crash. Here every cell asked for
// exists, and a list without a model (the hidden working list) offers no
// table at all. Qt's header numbering describes rows and columns the list
// does not have; here only its own are described. Every row handed out is
// the window's own (RowAccessible) where it has them, and what comes back
// from a client is taken back to Qt's cell before Qt sees it.
class ListAccessible final : public StockWrapper,
                             public QAccessibleTableInterface
#if JOSEPHUS_LIST_OWN_SELECTION
    ,
                             public QAccessibleSelectionInterface
#endif
#if !JOSEPHUS_QT_NO_OBJECT_ATTRIBUTES
    ,
                             public QAccessibleAttributesInterface
#endif
{
 public:
  ListAccessible(QAccessibleInterface* stock, QAbstractItemView* view)
      : StockWrapper(stock), view_(view), table_(stock->tableInterface()) {
#if JOSEPHUS_QT_LIST_FOCUS_IN_TELLS_NO_ROW
    new FocusRowTeller(view);
#endif
  }

  ~ListAccessible() override {
#if JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS
    if (missingId_ != 0) QAccessible::deleteAccessibleInterface(missingId_);
#endif
#if JOSEPHUS_LIST_OWN_ROWS
    for (const QAccessible::Id row : std::as_const(cellRows_)) QAccessible::deleteAccessibleInterface(row);
#endif
  }
  ListAccessible(const ListAccessible&) = delete;
  ListAccessible& operator=(const ListAccessible&) = delete;
  ListAccessible(ListAccessible&&) = delete;
  ListAccessible& operator=(ListAccessible&&) = delete;

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) {
      return hasTable() ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }
#if JOSEPHUS_LIST_OWN_SELECTION
    if (type == QAccessible::SelectionInterface) {
      return hasTable() ? static_cast<QAccessibleSelectionInterface*>(this) : nullptr;
    }
#endif
#if !JOSEPHUS_QT_NO_OBJECT_ATTRIBUTES
    if (type == QAccessible::AttributesInterface) return static_cast<QAccessibleAttributesInterface*>(this);
#endif
    return StockWrapper::interface_cast(type);
  }

#if JOSEPHUS_QT_LIST_HELP_IS_ITS_NAME
  // Qt's list answers every text but its description with its name: its
  // help text is left empty, its identifier (a page's element id in the
  // browser, UI Automation's id on Windows) stays the name.
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Help ? QString() : StockWrapper::text(kind);
  }
#endif

#if JOSEPHUS_LIST_OWN_ROWS
  QAccessibleInterface* child(int index) const override { return row(StockWrapper::child(index)); }
  QAccessibleInterface* childAt(int x, int y) const override { return row(StockWrapper::childAt(x, y)); }
  QAccessibleInterface* focusChild() const override { return row(StockWrapper::focusChild()); }
#endif

  int indexOfChild(const QAccessibleInterface* child) const override {
#if JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS
    // Qt's list takes every list item handed to it for one of its own cells.
    if (child == nullptr || (missingId_ != 0 && child == QAccessible::accessibleInterface(missingId_)))
      return -1;
#endif
    const QAccessibleInterface* cell = stockCell(child);
    return cell != nullptr ? StockWrapper::indexOfChild(cell) : -1;
  }

#if JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return missing();
    QAccessibleInterface* cell = table_->cellAt(row, column);
    return cell != nullptr && cell->tableCellInterface() != nullptr ? this->row(cell) : missing();
  }
#else
  QAccessibleInterface* cellAt(int row, int column) const override {
    return this->row(table_->cellAt(row, column));
  }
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
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells = table_->selectedCells();
    for (QAccessibleInterface*& cell : cells) cell = row(cell);
    return cells;
  }
  QList<int> selectedColumns() const override { return table_->selectedColumns(); }
  QList<int> selectedRows() const override { return table_->selectedRows(); }
  bool isColumnSelected(int column) const override { return table_->isColumnSelected(column); }
  bool isRowSelected(int row) const override { return table_->isRowSelected(row); }
  bool selectRow(int row) override { return table_->selectRow(row); }
  bool selectColumn(int column) override { return table_->selectColumn(column); }
  bool unselectRow(int row) override { return table_->unselectRow(row); }
  bool unselectColumn(int column) override { return table_->unselectColumn(column); }
  void modelChange(QAccessibleTableModelChangeEvent* event) override {
    table_->modelChange(event);
#if JOSEPHUS_LIST_OWN_ROWS
    forgetGoneRows();
#endif
  }

#if JOSEPHUS_LIST_OWN_SELECTION
  // Qt's own selection interface takes only a cell whose parent is itself,
  // never one of these rows, whose parent is this list.
  int selectedItemCount() const override { return selectedCellCount(); }
  QList<QAccessibleInterface*> selectedItems() const override { return selectedCells(); }
  bool isSelected(QAccessibleInterface* child) const override {
    const QAccessibleTableCellInterface* cell = ownCell(child);
    return cell != nullptr && cell->isSelected();
  }
  bool select(QAccessibleInterface* child) override {
    const QAccessibleTableCellInterface* cell = ownCell(child);
    return cell != nullptr && selectRow(cell->rowIndex());
  }
  bool unselect(QAccessibleInterface* child) override {
    const QAccessibleTableCellInterface* cell = ownCell(child);
    return cell != nullptr && unselectRow(cell->rowIndex());
  }
  bool selectAll() override {
    QAccessibleSelectionInterface* selection = stock()->selectionInterface();
    return selection != nullptr && selection->selectAll();
  }
  bool clear() override {
    QAccessibleSelectionInterface* selection = stock()->selectionInterface();
    return selection != nullptr && selection->clear();
  }
#endif

#if !JOSEPHUS_QT_NO_OBJECT_ATTRIBUTES
  // The size of the set its rows belong to, which Orca 48 says for the list.
  QList<QAccessible::Attribute> attributeKeys() const override { return {QAccessible::Attribute::Custom}; }
  QVariant attributeValue(QAccessible::Attribute key) const override {
    if (key != QAccessible::Attribute::Custom || !hasTable()) return {};
    return QVariant::fromValue(QHash<QString, QString>{
        { QStringLiteral("setsize"),
          QString::number(rowCount()) }});
  }
#endif

 private:
#if JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS
  [[nodiscard]] bool hasTable() const { return table_ != nullptr && view_->model() != nullptr; }
#else
  [[nodiscard]] bool hasTable() const { return table_ != nullptr; }
#endif

#if JOSEPHUS_LIST_OWN_ROWS
  // The window's row for one of Qt's cells, made the first time it is asked
  // for and kept in Qt's cache while the cell is there.
  QAccessibleInterface* row(QAccessibleInterface* cell) const {
    if (cell == nullptr || cell->role() != QAccessible::ListItem || cell->tableCellInterface() == nullptr)
      return cell;
    const QAccessible::Id cellId = QAccessible::uniqueId(cell);
    if (const auto found = cellRows_.constFind(cellId); found != cellRows_.constEnd())
      return QAccessible::accessibleInterface(found.value());
    auto* own = new RowAccessible(view_, cellId);
    cellRows_.insert(cellId, QAccessible::registerAccessibleInterface(own));
    rowCells_.insert(own, cellId);
    return own;
  }

  // Qt's cell for one of the window's rows; anything else as it is.
  [[nodiscard]] const QAccessibleInterface* stockCell(const QAccessibleInterface* child) const {
    const auto found = rowCells_.constFind(child);
    return found != rowCells_.constEnd() ? QAccessible::accessibleInterface(found.value()) : child;
  }

  // The rows whose cells Qt has deleted go with them.
  void forgetGoneRows() {
    for (auto entry = cellRows_.begin(); entry != cellRows_.end();) {
      if (QAccessible::accessibleInterface(entry.key()) != nullptr) {
        ++entry;
        continue;
      }
      rowCells_.remove(QAccessible::accessibleInterface(entry.value()));
      QAccessible::deleteAccessibleInterface(entry.value());
      entry = cellRows_.erase(entry);
    }
  }
#else
  [[nodiscard]] const QAccessibleInterface* stockCell(const QAccessibleInterface* child) const {
    return child;
  }
#endif

#if JOSEPHUS_LIST_OWN_SELECTION
  // The cell of a row of this list, or none.
  [[nodiscard]] QAccessibleTableCellInterface* ownCell(QAccessibleInterface* child) const {
    const auto found = rowCells_.constFind(child);
    QAccessibleInterface* cell =
        found != rowCells_.constEnd() ? QAccessible::accessibleInterface(found.value()) : child;
    if (cell == nullptr || cell->parent() != this) return nullptr;
    return cell->tableCellInterface();
  }
#endif

#if JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS
  // One for the list, kept in Qt's cache like the list's own cells.
  QAccessibleInterface* missing() const {
    if (missingId_ == 0) missingId_ = QAccessible::registerAccessibleInterface(new MissingCell(view_));
    return QAccessible::accessibleInterface(missingId_);
  }
#endif

  QAbstractItemView* view_;
  QAccessibleTableInterface* table_;
#if JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS
  mutable QAccessible::Id missingId_ = 0;
#endif
#if JOSEPHUS_LIST_OWN_ROWS
  mutable QHash<QAccessible::Id, QAccessible::Id> cellRows_;              // Qt's cell: the window's row
  mutable QHash<const QAccessibleInterface*, QAccessible::Id> rowCells_;  // the window's row: Qt's cell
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
