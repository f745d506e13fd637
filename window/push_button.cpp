#include "window/push_button.h"

#include <QKeyEvent>

namespace josephus {
namespace {

bool IsEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

// Hands Return and Enter to the button's own key handling as Space, any other
// key as it came.
template <typename Handle>
void AsSpace(QKeyEvent* event, Handle handle) {
  if (!IsEnter(*event)) {
    handle(event);
    return;
  }
  QKeyEvent space(event->type(), Qt::Key_Space, event->modifiers(), QStringLiteral(" "),
                  event->isAutoRepeat());
  handle(&space);
  event->setAccepted(space.isAccepted());
}

// Qt 6.4's QAbstractButton repaints the released button at once, before it
// emits clicked, so every click cost two paints; the button is painted with
// the click's result instead.
template <typename Release>
void PaintWithTheClick(QWidget& button, Release release) {
  button.setUpdatesEnabled(false);
  release();
  button.setUpdatesEnabled(true);
}

}  // namespace

void PushButton::keyPressEvent(QKeyEvent* event) {
  AsSpace(event, [this](QKeyEvent* key) { QPushButton::keyPressEvent(key); });
}

void PushButton::keyReleaseEvent(QKeyEvent* event) {
  PaintWithTheClick(*this,
                    [&] { AsSpace(event, [this](QKeyEvent* key) { QPushButton::keyReleaseEvent(key); }); });
}

void PushButton::mouseReleaseEvent(QMouseEvent* event) {
  PaintWithTheClick(*this, [&] { QPushButton::mouseReleaseEvent(event); });
}

}  // namespace josephus
