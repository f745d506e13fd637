#include "window/qt_faults.h"

#if JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT

#include <QAccessible>
#include <QAccessibleObject>

#include "window/accessibility/factories.h"
#include "window/announcer.h"

namespace josephus::accessibility {
namespace {

// Qt before 6.8 has no announcement event: each of the announcer's texts
// shows itself to assistive technology as a notification of the window,
// named by its words.
class NoticeAccessible final : public QAccessibleObject {
 public:
  explicit NoticeAccessible(Notice* notice) : QAccessibleObject(notice) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(static_cast<const Notice*>(object())->window());
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? static_cast<const Notice*>(object())->text() : QString();
  }
};

}  // namespace

QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(Notice::staticMetaObject.className()) && object != nullptr) {
    return new NoticeAccessible(static_cast<Notice*>(object));
  }
  return nullptr;
}

}  // namespace josephus::accessibility

#endif
