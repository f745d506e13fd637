#pragma once

class QLineEdit;

namespace josephus {

// Keeps the selection that `box` makes or drops only because it takes or
// loses the focus (Qt selects a line edit's whole text when the focus comes
// by Tab, and clears the selection when it leaves) out of what assistive
// technology hears. Qt reports that change before it reports the focus, so
// a screen reader speaks the value as a new selection and then again with
// the focus, and on leaving says the text is no longer selected. The
// focus's own report still carries the selection.
void KeepFocusSelectionQuiet(QLineEdit& box);

}  // namespace josephus
