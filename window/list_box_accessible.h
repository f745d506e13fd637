#pragma once

namespace josephus {

// Lets screen readers see a ListBox as a list whose items are its rows.
// Safe to call more than once.
void InstallListBoxAccessibility();

}  // namespace josephus
