#pragma once

namespace josephus {

// Lets assistive technology see the program's window as a window (a frame),
// not as a plain pane. Safe to call more than once.
void InstallWindowAccessibility();

}  // namespace josephus
