#pragma once

#include "model/window_state.h"

namespace josephus {

// Start-up: caps the count box at three characters and builds the circle
// from its design-time count. Touches neither the buttons nor the lock.
void Form_Load(WindowState& state);

// Enter: rebuilds the circle from the count box and locks it. A count below
// the step size, one that is not a whole number, or one too large to number
// leaves both lists empty and Count disabled, since there is nothing to count.
void SetUpCircle(WindowState& state);

}  // namespace josephus
