/*
 * Queries Qt for an object's interface while the calling factory is uninstalled.
 */
#include "window/accessibility/stock_wrapper.h"

namespace josephus::accessibility {

QAccessibleInterface* StockInterface(QObject* object, QAccessible::InterfaceFactory self) {
  // Left installed, `self` would be called again by the query, without end.
  QAccessible::removeFactory(self);
  QAccessibleInterface* stock = QAccessible::queryAccessibleInterface(object);
  QAccessible::installFactory(self);
  return stock;
}

}  // namespace josephus::accessibility
