#include "window/announcer.h"

#include <QAccessible>
#include <QAccessibleObject>

#include "window/accessible_factory.h"

namespace josephus {
namespace {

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

QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(Announcer::staticMetaObject.className()) && object != nullptr) {
    return new AnnouncerAccessible(static_cast<Announcer*>(object));
  }
  return nullptr;
}

}  // namespace

Announcer::Announcer(QObject* parent) : QObject(parent) { InstallFactoryOnce<&AnnouncerFactory>(); }

void Announcer::Say(const QString& text) {
  if (text.isEmpty()) return;
  text_ = text;
  // Orca speaks a notification when it starts showing, each time.
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace josephus
