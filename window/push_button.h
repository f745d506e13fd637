#pragma once

#include <QPushButton>

namespace josephus {

// A push button as on a classic desktop: Return and keypad Enter press the
// focused button just as Space does. A click is painted once, together with
// what it changes.
class PushButton final : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace josephus
