#include "window/announcer.h"

#include <QAccessible>

namespace josephus {

Announcer::Announcer(QObject* parent) : QObject(parent) {}

void Announcer::Say(const QString& text, Urgency urgency) {
  if (text.isEmpty()) return;
  text_ = text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // The window is what speaks: the announcer itself is nothing to assistive
  // technology here.
  QAccessibleAnnouncementEvent announcement(parent(), text);
  announcement.setPoliteness(urgency == Urgency::kAssertive ? QAccessible::AnnouncementPoliteness::Assertive
                                                            : QAccessible::AnnouncementPoliteness::Polite);
  QAccessible::updateAccessibility(&announcement);
#else
  // A notification's appearance carries no urgency.
  static_cast<void>(urgency);
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
#endif
}

}  // namespace josephus
