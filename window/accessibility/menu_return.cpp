#include "window/accessibility/menu_return.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace josephus {
namespace {

class MenuReturnTeller final : public QObject {
 public:
  explicit MenuReturnTeller(QWidget& window) : QObject(&window), window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~MenuReturnTeller() override { QCoreApplication::instance()->removeEventFilter(this); }
  MenuReturnTeller(const MenuReturnTeller&) = delete;
  MenuReturnTeller& operator=(const MenuReturnTeller&) = delete;
  MenuReturnTeller(MenuReturnTeller&&) = delete;
  MenuReturnTeller& operator=(MenuReturnTeller&&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) {
      auto* control = qobject_cast<QWidget*>(watched);
      if (control == nullptr || control->window() != &window_) return false;
      returned_ = control;
      // A window that the menu left active hears of nothing more; one that
      // the menu took the activation from is told once it has it back, after
      // the screen reader has heard the window itself.
      if (window_.isActiveWindow()) tellSoon();
    } else if (event->type() == QEvent::WindowActivate && watched == &window_ && returned_ != nullptr) {
      tellSoon();
    }
    return false;
  }

 private:
  void tellSoon() {
    QTimer::singleShot(0, this, [this] {
      QWidget* const control = returned_;
      returned_ = nullptr;
      if (control == nullptr || !control->hasFocus() || !QAccessible::isActive()) return;
      QAccessibleEvent focus(control, QAccessible::Focus);
      QAccessible::updateAccessibility(&focus);
    });
  }

  QWidget& window_;
  QPointer<QWidget> returned_;  // the control the focus came back to, until told
};

}  // namespace

void TellFocusAfterMenus(QWidget& window) { new MenuReturnTeller(window); }

}  // namespace josephus
