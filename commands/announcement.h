#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "model/window_state.h"

namespace josephus {

// What a screen reader tells the user after click `index`, since the window
// only shows the change: who dropped out and how many remain, how large the
// new circle is, that the circle is empty, or the report on one line.
// `circleBefore` holds the working list's entries as they were before a Count
// click (other clicks do not read it). Empty when the click changed nothing
// worth saying.
[[nodiscard]] std::string Announcement(std::int16_t index, std::span<const std::string> circleBefore,
                                       const WindowState& after);

}  // namespace josephus
