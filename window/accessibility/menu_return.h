#pragma once

class QWidget;

namespace josephus {

// When a menu closes (by Escape, or by a choice), assistive technology is
// told where the focus has come back to in `window`: Qt gives the focus back
// without a word, and a screen reader that heard the window come back would
// otherwise leave the user at the window's title, or at whatever control it
// finds saying it has the focus.
void TellFocusAfterMenus(QWidget& window);

}  // namespace josephus
