#include "window/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace josephus {

namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// Qt's own choice of platform and display: a -platform or -display argument
// (one dash or two) leaves the judgement to Qt.
bool NamesPlatformOrDisplay(std::string_view argument) {
  if (argument.starts_with("--")) argument.remove_prefix(1);
  return argument == "-platform" || argument == "-display";
}

}  // namespace

std::optional<std::string> MissingDisplay(std::span<char* const> arguments) {
  for (const char* argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
    if (NamesPlatformOrDisplay(argument)) return std::nullopt;
  }
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (IsSet(platform)) {
    if (!std::string_view(platform).starts_with("xcb")) return std::nullopt;
  } else if (IsSet(std::getenv("WAYLAND_DISPLAY"))) {
    return std::nullopt;  // Qt prefers Wayland in a Wayland session
  }
  const char* display = std::getenv("DISPLAY");
  if (!IsSet(display)) return "DISPLAY is not set";
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool reached = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (reached) return std::nullopt;
  return "no connection to the X server at DISPLAY=" + std::string(display);
}

}  // namespace josephus
