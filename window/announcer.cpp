#include "window/announcer.h"

#include <QAccessible>

namespace josephus {

Announcer::Announcer(QObject* parent) : QObject(parent) {}

void Announcer::Say(const QString& text) {
  if (text.isEmpty()) return;
  text_ = text;
  // Orca speaks a notification when it starts showing, each time.
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace josephus
