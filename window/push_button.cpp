#include "window/push_button.h"

#include <QKeyEvent>

namespace josephus {
namespace {

bool IsEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

// The same key event with Space in place of Return or Enter.
QKeyEvent AsSpace(const QKeyEvent& event) {
  return {event.type(), Qt::Key_Space, event.modifiers() & ~Qt::KeypadModifier, QStringLiteral(" "),
          event.isAutoRepeat()};
}

}  // namespace

void PushButton::keyPressEvent(QKeyEvent* event) {
  if (!IsEnter(*event)) {
    QPushButton::keyPressEvent(event);
    return;
  }
  QKeyEvent space = AsSpace(*event);
  QPushButton::keyPressEvent(&space);
  event->setAccepted(space.isAccepted());
}

void PushButton::keyReleaseEvent(QKeyEvent* event) {
  if (!IsEnter(*event)) {
    QPushButton::keyReleaseEvent(event);
    return;
  }
  QKeyEvent space = AsSpace(*event);
  QPushButton::keyReleaseEvent(&space);
  event->setAccepted(space.isAccepted());
}

}  // namespace josephus
