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

// How a screen reader fits an announcement in with what it is saying.
enum class Urgency : std::uint8_t {
  kPolite,     // after it, as the answer to a press that did what was asked
  kAssertive,  // at once, cutting it short: the press was refused
};

// kAssertive when `click` was an Enter whose count was refused: the circle
// the user meant is not there, and the next press would go wrong.
[[nodiscard]] Urgency AnnouncementUrgency(const ClickOutcome& click, const WindowState& after);

// Whether `click` was an Enter that refused the count: no circle was built.
[[nodiscard]] bool CountRefused(const ClickOutcome& click, const WindowState& after);

// What a screen reader tells the user when the count box refuses a key: that
// it is locked, or that it is full.
[[nodiscard]] std::string RefusedKeyAnnouncement(const CountBox& box);

}  // namespace josephus
