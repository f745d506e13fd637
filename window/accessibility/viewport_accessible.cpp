#include <QAccessible>
#include <QPlainTextEdit>
#include <QWidget>

#include "window/accessibility/factories.h"
#include "window/accessibility/stock_wrapper.h"
#include "window/qt_faults.h"

namespace josephus::accessibility {

#if JOSEPHUS_QT_VIEWPORT_SHARES_FOCUS
namespace {

// A text box's viewport hands its focus on to the box, and Qt's interface
// (6.4 and 6.8) takes that for a focus of its own: the viewport says it is
// focused along with its box. Here only the box says so.
class ViewportAccessible final : public StockWrapper {
 public:
  using StockWrapper::StockWrapper;

  QAccessible::State state() const override {
    QAccessible::State state = StockWrapper::state();
    state.focused = false;
    return state;
  }
};

}  // namespace
#endif

QAccessibleInterface* ViewportFactory([[maybe_unused]] const QString& className,
                                      [[maybe_unused]] QObject* object) {
#if JOSEPHUS_QT_VIEWPORT_SHARES_FOCUS
  // A viewport is a plain widget; only a text box's is taken.
  if (className != QLatin1String(QWidget::staticMetaObject.className()) || object == nullptr) return nullptr;
  const auto* box = qobject_cast<const QPlainTextEdit*>(object->parent());
  if (box == nullptr || box->viewport() != object) return nullptr;
  QAccessibleInterface* stock = StockInterface(object, &ViewportFactory);
  if (stock == nullptr) return nullptr;
  return new ViewportAccessible(stock);
#else
  return nullptr;  // Qt's own viewport says nothing of the box's focus
#endif
}

}  // namespace josephus::accessibility
