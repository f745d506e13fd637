#include <QAccessibleWidget>

#include "window/accessibility/factories.h"
#include "window/main_window.h"

namespace josephus::accessibility {

// Qt 6.4 gives a top-level QWidget the role of a client pane, which screen
// readers present as "filler"; the program's window is a frame.
QAccessibleInterface* WindowFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(MainWindow::staticMetaObject.className()) && object != nullptr &&
      object->isWidgetType()) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  return nullptr;
}

}  // namespace josephus::accessibility
