#include "window/accessibility/focus_selection.h"

#include <QAccessible>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QObject>

namespace josephus {
namespace {

// Qt's update handler takes no context; only one box is quiet at a time.
QObject* quietBox = nullptr;
QAccessible::UpdateHandler below = nullptr;  // the handler in place before the quiet one

void Forward(QAccessibleEvent* event);

// In place while the focus moves to or from the box. The focus's report is
// the last of the move: the handler before it comes back then. (Qt applies
// a list's model change before any handler, and again when one is handed
// back to it, so the handler is in place no longer than the move.)
void DropFocusSelection(QAccessibleEvent* event) {
  const QAccessible::Event type = event->type();
  if (event->object() == quietBox &&
      (type == QAccessible::TextSelectionChanged || type == QAccessible::TextCaretMoved))
    return;
  if (type == QAccessible::Focus) {
    QAccessible::installUpdateHandler(below);
    quietBox = nullptr;
    QAccessible::updateAccessibility(event);
    return;
  }
  Forward(event);
}

// What the handler before the quiet one would do with the event; with none,
// Qt's own bridge, which takes the event when no handler is in place.
void Forward(QAccessibleEvent* event) {
  if (below != nullptr) {
    below(event);
    return;
  }
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&DropFocusSelection);
}

// Whether Qt's line edit changes its selection for this focus change.
bool ChangesSelection(const QFocusEvent& focus) {
  const Qt::FocusReason reason = focus.reason();
  if (focus.type() == QEvent::FocusIn)
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

class FocusSelectionFilter final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Without assistive technology Qt reports nothing, not even the focus.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && quietBox == nullptr &&
        QAccessible::isActive() && ChangesSelection(*static_cast<QFocusEvent*>(event))) {
      quietBox = watched;
      below = QAccessible::installUpdateHandler(&DropFocusSelection);
    }
    return false;
  }
};

}  // namespace

void KeepFocusSelectionQuiet(QLineEdit& box) { box.installEventFilter(new FocusSelectionFilter(&box)); }

}  // namespace josephus
