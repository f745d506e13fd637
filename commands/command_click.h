#pragma once

#include <cstdint>

#include "circle/count_step.h"
#include "model/window_state.h"

namespace josephus {

// What a click did: the button's index and, for Count, what the step did.
struct ClickOutcome {
  std::int16_t button = 0;
  CountOutcome count;
  friend bool operator==(const ClickOutcome&, const ClickOutcome&) = default;
};

// The one click handler of the button array: 0 Count, 1 Clear, 2 Enter.
// Other indexes are ignored. The window calls it only for enabled buttons.
// A Count press tells `watcher` of its change to the survivors list.
ClickOutcome Command1_Click(WindowState& state, std::int16_t index, SurvivorsWatcher* watcher = nullptr);

}  // namespace josephus
