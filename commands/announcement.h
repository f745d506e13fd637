#pragma once

#include <cstdint>
#include <string>

#include "commands/command_click.h"
#include "model/window_state.h"

namespace josephus {

// What a screen reader tells the user after `click`, since the window only
// shows the change: who dropped out and how many remain, how large the new
// circle is, why a count was refused, that the circle is empty, or the report
// on one line. Empty when the click changed nothing worth saying.
[[nodiscard]] std::string Announcement(const ClickOutcome& click, const WindowState& after);

}  // namespace josephus
