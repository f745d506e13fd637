#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

// The interface factories that InstallAccessibility puts in place; each
// answers for one class of control and leaves every other to the next.
namespace josephus::accessibility {

QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object);
QAccessibleInterface* LineEditFactory(const QString& className, QObject* object);
QAccessibleInterface* TextBoxFactory(const QString& className, QObject* object);
QAccessibleInterface* ListFactory(const QString& className, QObject* object);
QAccessibleInterface* ButtonFactory(const QString& className, QObject* object);

}  // namespace josephus::accessibility
