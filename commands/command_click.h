#pragma once

#include <cstdint>

#include "model/window_state.h"

namespace josephus {

// The one click handler of the button array: 0 Count, 1 Clear, 2 Enter.
// Other indexes are ignored. The window calls it only for enabled buttons.
void Command1_Click(WindowState& state, std::int16_t index);

// Empties both lists and the count box for a new count and disables Count.
void ClearCircle(WindowState& state);

}  // namespace josephus
