#include <QAbstractButton>
#include <QAccessible>

#include "window/accessibility/factories.h"
#include "window/accessibility/stock_wrapper.h"
#include "window/push_button.h"
#include "window/qt_faults.h"

namespace josephus::accessibility {

#if JOSEPHUS_QT_BUTTON_PRESS_IS_ANIMATED
namespace {

// Qt's press action (6.4 and 6.8) animates a click that lands 100 ms later and drops
// any press that comes meanwhile, so quick presses from voice control or
// switch access are lost. Here each press is one click, made at once.
class ButtonAccessible final : public StockWrapper, public QAccessibleActionInterface {
 public:
  ButtonAccessible(QAccessibleInterface* stock, QAbstractButton* button)
      : StockWrapper(stock), button_(button), actions_(stock->actionInterface()) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) {
      return actions_ != nullptr ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    return StockWrapper::interface_cast(type);
  }

  QStringList actionNames() const override { return actions_->actionNames(); }
  QString localizedActionName(const QString& name) const override {
    return actions_->localizedActionName(name);
  }
  QString localizedActionDescription(const QString& name) const override {
    return actions_->localizedActionDescription(name);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    return actions_->keyBindingsForAction(name);
  }
  void doAction(const QString& name) override {
    if (name != pressAction()) {
      actions_->doAction(name);
      return;
    }
    // A disabled button takes no click, as with the mouse.
    button_->click();
  }

 private:
  QAbstractButton* button_;
  QAccessibleActionInterface* actions_;
};

}  // namespace
#endif

QAccessibleInterface* ButtonFactory([[maybe_unused]] const QString& className,
                                    [[maybe_unused]] QObject* object) {
#if JOSEPHUS_QT_BUTTON_PRESS_IS_ANIMATED
  if (className != QLatin1String(PushButton::staticMetaObject.className()) || object == nullptr)
    return nullptr;
  QAccessibleInterface* stock = StockInterface(object, &ButtonFactory);
  if (stock == nullptr) return nullptr;
  return new ButtonAccessible(stock, static_cast<PushButton*>(object));
#else
  return nullptr;  // Qt's own presses at once
#endif
}

}  // namespace josephus::accessibility
