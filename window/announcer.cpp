#include "window/announcer.h"

#include <QAccessible>

#include "window/qt_faults.h"
#ifdef Q_OS_WASM
#include "window/web_page.h"
#endif

namespace josephus {

#if JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
namespace {
// Orca reads a notice when it gets to it, which under load can be seconds
// and several presses later; older ones it has long read.
constexpr std::size_t kNoticesKept = 32;
}  // namespace
#endif

Announcer::Announcer(QObject* parent) : QObject(parent) {}

Announcer::~Announcer() = default;

void Announcer::Say(const QString& text, Urgency urgency) {
  if (text.isEmpty()) return;
  text_ = text;
#if defined(Q_OS_WASM) && JOSEPHUS_QT_WASM_NO_ANNOUNCEMENTS
  // In a browser the page's own live region speaks.
  TellPage(text, urgency);
#elif JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
  // A notification's appearance carries no urgency.
  static_cast<void>(urgency);
  notices_.push_back(std::make_unique<Notice>(text, parent()));
  if (notices_.size() > kNoticesKept) notices_.pop_front();
  QAccessibleEvent shown(notices_.back().get(), QAccessible::ObjectShow);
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
