#pragma once

namespace josephus {

// Puts the window's own accessibility interfaces in place of Qt's for the
// controls where Qt 6.4's fall short. Call once the application object
// exists and before the window is made; calling again changes nothing.
void InstallAccessibility();

}  // namespace josephus
