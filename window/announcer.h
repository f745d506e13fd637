#pragma once

#include <QObject>
#include <QString>

namespace josephus {

// Tells a screen reader short texts without showing anything: to assistive
// technology it is a notification of the window that appears with each text.
// Qt 6.4 has no announcement event, and the name and description changes it
// sends carry the object rather than the new text, so Orca 43 cannot speak
// them; a notification's appearance it speaks wherever the focus is.
class Announcer final : public QObject {
  Q_OBJECT

 public:
  explicit Announcer(QObject* parent);

  void Say(const QString& text);

  // What was said last.
  [[nodiscard]] const QString& text() const noexcept { return text_; }

 private:
  QString text_;
};

}  // namespace josephus
