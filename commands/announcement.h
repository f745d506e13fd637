#pragma once

#include <cstdint>
#include <string>

#include "model/window_state.h"

namespace josephus {

// What a screen reader tells the user after click `index`, since the window
// only shows the change: who dropped out and how many remain, how large the
// new circle is, why a count was refused, that the circle is empty, or the
// report on one line.
// `remainingBefore` is the state's Remaining as it was before the click (only
// Count reads it). Empty when the click changed nothing worth saying.
[[nodiscard]] std::string Announcement(std::int16_t index, std::int16_t remainingBefore,
                                       const WindowState& after);

}  // namespace josephus
