#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdint>

namespace josephus::testing {

// Counts a window's paint rounds while it lives: each round paints what is
// due and hands a frame to the window system, whether the event loop or a
// synchronous repaint asked for it.
class PaintRounds : public QObject {
 public:
  explicit PaintRounds(QWidget& window) : window_(window) { window_.installEventFilter(this); }
  ~PaintRounds() override { window_.removeEventFilter(this); }
  PaintRounds(const PaintRounds&) = delete;
  PaintRounds& operator=(const PaintRounds&) = delete;

  [[nodiscard]] std::int64_t count() const noexcept { return count_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::UpdateRequest) ++count_;
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& window_;
  std::int64_t count_ = 0;
};

}  // namespace josephus::testing
