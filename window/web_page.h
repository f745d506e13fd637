#pragma once

#include <QString>

#include "commands/announcement.h"

class QWidget;

// The window in a web browser (WebAssembly): what the page gives that a
// desktop gives through its fonts and its accessibility bus.
namespace josephus {

// Before the window is made: the design's font, shipped with the page.
void PreparePage();

// Shows `window` as the whole page, without Qt's frame, names the page after
// it, and opens it to screen readers.
void ShowInPage(QWidget& window);

// Says `text` through the page's live region, politely or at once.
void TellPage(const QString& text, Urgency urgency);

}  // namespace josephus
