#pragma once

#include <optional>
#include <span>
#include <string>

namespace josephus {

// Qt's X11 platform ends the process with abort() when it cannot reach its
// display, so the program asks first, before the application object exists.
// Gives the reason the window cannot open on X11 (in English, for the
// console), or nothing when it can or when Qt will use another platform.
std::optional<std::string> MissingDisplay(std::span<char* const> arguments);

}  // namespace josephus
