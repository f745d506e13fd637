#include "window/count_box_edit.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>
#include <array>

namespace josephus {

CountBoxEdit::CountBoxEdit(QWidget* parent) : QLineEdit(parent) {
  // The box cuts what is past its limit and says so only by this signal.
  connect(this, &QLineEdit::inputRejected, this, [this] {
    if (pressing_) emit refused();
  });
}

void CountBoxEdit::keyPressEvent(QKeyEvent* event) {
  pressing_ = !event->isAutoRepeat();
  // A locked box takes no edit at all and tells of none.
  if (pressing_ && isReadOnly() && Edits(*event)) emit refused();
  QLineEdit::keyPressEvent(event);
  pressing_ = false;
}

// Whether the key would change the text of a box that took edits: a
// character, or one of the editing keys.
bool CountBoxEdit::Edits(const QKeyEvent& key) {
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
