#pragma once

#include <QObject>
#include <QString>

#include <deque>
#include <memory>
#include <utility>

#include "commands/announcement.h"

namespace josephus {

// One text as a notification of the window, for Qt before 6.8: its words
// stay its own however many follow, so a screen reader that reads it late
// still reads what it said.
class Notice final : public QObject {
  Q_OBJECT

 public:
  Notice(QString text, QObject* window) : text_(std::move(text)), window_(window) {}

  [[nodiscard]] const QString& text() const noexcept { return text_; }
  [[nodiscard]] QObject* window() const noexcept { return window_; }

 private:
  QString text_;
  QObject* window_;
};

// Tells a screen reader short texts without showing anything.
// From Qt 6.8 each text is an announcement event of the window. Qt 6.4 has
// no such event, and the name changes it sends carry the object rather than
// the new text, so Orca 43 cannot speak them; there each text is a notice
// that appears, and a notification's appearance Orca speaks wherever the
// focus is.
class Announcer final : public QObject {
  Q_OBJECT

 public:
  explicit Announcer(QObject* parent);
  ~Announcer() override;
  Announcer(const Announcer&) = delete;
  Announcer& operator=(const Announcer&) = delete;
  Announcer(Announcer&&) = delete;
  Announcer& operator=(Announcer&&) = delete;

  void Say(const QString& text, Urgency urgency);

  // What was said last.
  [[nodiscard]] const QString& text() const noexcept { return text_; }
  // The notice that said it, where texts are notices; nullptr before.
  [[nodiscard]] Notice* notice() const noexcept { return notices_.empty() ? nullptr : notices_.back().get(); }

 private:
  QString text_;
  std::deque<std::unique_ptr<Notice>> notices_;
};

}  // namespace josephus
