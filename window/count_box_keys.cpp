#include "window/count_box_keys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

#include <algorithm>
#include <array>

namespace josephus {

CountBoxKeys::CountBoxKeys(QLineEdit& box) : QObject(&box), box_(box) {
  box.installEventFilter(this);
  // The box cuts what is past its limit and says so only by this signal.
  connect(&box, &QLineEdit::inputRejected, this, [this] {
    if (!repeating_) emit refused();
  });
}

bool CountBoxKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &box_ || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  repeating_ = key->isAutoRepeat();
  // A locked box takes no edit at all and tells of none.
  if (box_.isReadOnly() && !repeating_ && Edits(*key)) emit refused();
  return false;
}

// Whether the key would change the text of a box that took edits: a
// character, or one of the editing keys.
bool CountBoxKeys::Edits(const QKeyEvent& key) {
  constexpr std::array kEditing{QKeySequence::Paste,
                                QKeySequence::Cut,
                                QKeySequence::Undo,
                                QKeySequence::Redo,
                                QKeySequence::DeleteStartOfWord,
                                QKeySequence::DeleteEndOfWord,
                                QKeySequence::DeleteEndOfLine,
                                QKeySequence::DeleteCompleteLine};
  if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) return true;
  if (std::ranges::any_of(kEditing, [&](QKeySequence::StandardKey edit) { return key.matches(edit); }))
    return true;
  const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  const QString text = key.text();
  return (key.modifiers() & commands) == 0 && !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace josephus
