#include "window/qt_faults.h"

#if JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT

#include <QAccessible>
#include <QAccessibleObject>

#include "window/accessibility/factories.h"
#include "window/announcer.h"

namespace josephus::accessibility {
namespace {

// Qt before 6.8 has no announcement event: the announcer shows itself to
// assistive technology as a notification, whose name is what it said last.
class AnnouncerAccessible final : public QAccessibleObject {
 public:
  explicit AnnouncerAccessible(Announcer* announcer) : QAccessibleObject(announcer) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(object()->parent());
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? static_cast<const Announcer*>(object())->text() : QString();
  }
};

}  // namespace

QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(Announcer::staticMetaObject.className()) && object != nullptr) {
    return new AnnouncerAccessible(static_cast<Announcer*>(object));
  }
  return nullptr;
}

}  // namespace josephus::accessibility

#endif
