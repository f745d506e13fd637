#include "window/announcer.h"

#include <QAccessible>

#include "window/qt_faults.h"

namespace josephus {

Announcer::Announcer(QObject* parent) : QObject(parent) {}

void Announcer::Say(const QString& text, Urgency urgency) {
  if (text.isEmpty()) return;
  text_ = text;
#if JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
  // A notification's appearance carries no urgency.
  static_cast<void>(urgency);
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
#else
  // The window is what speaks: the announcer itself is nothing to assistive
  // technology here.
  QAccessibleAnnouncementEvent announcement(parent(), text);
  announcement.setPoliteness(urgency == Urgency::kAssertive ? QAccessible::AnnouncementPoliteness::Assertive
                                                            : QAccessible::AnnouncementPoliteness::Polite);
  QAccessible::updateAccessibility(&announcement);
#endif
}

}  // namespace josephus
