#pragma once

#include <QString>

#include "window/qt_faults.h"

class QAccessibleInterface;
class QObject;

// The interface factories that InstallAccessibility puts in place; each
// answers for one class of control and leaves every other to the next.
namespace josephus::accessibility {

#if JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
// The announcer as a notification, where Qt has no announcement event.
QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object);
#endif
QAccessibleInterface* LineEditFactory(const QString& className, QObject* object);
QAccessibleInterface* TextBoxFactory(const QString& className, QObject* object);
QAccessibleInterface* ListFactory(const QString& className, QObject* object);
QAccessibleInterface* ButtonFactory(const QString& className, QObject* object);
QAccessibleInterface* ViewportFactory(const QString& className, QObject* object);

}  // namespace josephus::accessibility
