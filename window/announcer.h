#pragma once

#include <QObject>
#include <QString>

#include "commands/announcement.h"

namespace josephus {

// Tells a screen reader short texts without showing anything.
// From Qt 6.8 each text is an announcement event of the window. Qt 6.4 has
// no such event, and the name and description changes it sends carry the
// object rather than the new text, so Orca 43 cannot speak them; there the
// announcer is, to assistive technology, a notification of the window that
// appears with each text, and a notification's appearance Orca speaks
// wherever the focus is.
class Announcer final : public QObject {
  Q_OBJECT

 public:
  explicit Announcer(QObject* parent);

  void Say(const QString& text, Urgency urgency);

  // What was said last.
  [[nodiscard]] const QString& text() const noexcept { return text_; }

 private:
  QString text_;
};

}  // namespace josephus
