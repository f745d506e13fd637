#include <QAccessible>
#include <QPlainTextEdit>

#include "window/accessibility/factories.h"
#include "window/accessibility/stock_wrapper.h"
#include "window/qt_faults.h"

namespace josephus::accessibility {

#if JOSEPHUS_QT_TEXT_EDIT_WRITES_READ_ONLY
namespace {

// Qt's text edit interface (6.4 and 6.8) writes into a read-only box: an assistive
// technology's insert, delete or replace goes into the document, with
// text-changed events (a million inserted characters took minutes). A
// read-only box here refuses them before anything is touched; Qt's own
// setText already refuses a read-only box.
class TextBoxAccessible final : public StockWrapper, public QAccessibleEditableTextInterface {
 public:
  TextBoxAccessible(QAccessibleInterface* stock, QPlainTextEdit* box) : StockWrapper(stock), box_(box) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return StockWrapper::interface_cast(type);
  }

  void deleteText(int startOffset, int endOffset) override {
    if (QAccessibleEditableTextInterface* editable = writable()) editable->deleteText(startOffset, endOffset);
  }
  void insertText(int offset, const QString& text) override {
    if (QAccessibleEditableTextInterface* editable = writable()) editable->insertText(offset, text);
  }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    if (QAccessibleEditableTextInterface* editable = writable()) {
      editable->replaceText(startOffset, endOffset, text);
    }
  }

 private:
  [[nodiscard]] QAccessibleEditableTextInterface* writable() const {
    return box_->isReadOnly() ? nullptr : stock()->editableTextInterface();
  }

  QPlainTextEdit* box_;
};

}  // namespace
#endif

QAccessibleInterface* TextBoxFactory([[maybe_unused]] const QString& className,
                                     [[maybe_unused]] QObject* object) {
#if JOSEPHUS_QT_TEXT_EDIT_WRITES_READ_ONLY
  if (className != QLatin1String(QPlainTextEdit::staticMetaObject.className()) || object == nullptr) {
    return nullptr;
  }
  QAccessibleInterface* stock = StockInterface(object, &TextBoxFactory);
  if (stock == nullptr) return nullptr;
  return new TextBoxAccessible(stock, static_cast<QPlainTextEdit*>(object));
#else
  return nullptr;  // Qt's own keeps a read-only box as it is
#endif
}

}  // namespace josephus::accessibility
