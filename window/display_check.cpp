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

// Whether Qt will open the window through X11: its default platform here,
// unless the environment names another or a Wayland session is running.
bool UsesX11(std::span<char* const> arguments) {
  for (const char* argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
    if (NamesPlatformOrDisplay(argument)) return false;
  }
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (IsSet(platform)) return std::string_view(platform).starts_with("xcb");
  return !IsSet(std::getenv("WAYLAND_DISPLAY"));
}

}  // namespace

void DisplayCheck::Disconnect::operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }

DisplayCheck::DisplayCheck(std::span<char* const> arguments) {
  if (!UsesX11(arguments)) return;
  const char* display = std::getenv("DISPLAY");
  if (!IsSet(display)) {
    missing_ = "DISPLAY is not set";
    return;
  }
  connection_.reset(xcb_connect(nullptr, nullptr));
  if (xcb_connection_has_error(connection_.get()) != 0) {
    missing_ = "no connection to the X server at DISPLAY=" + std::string(display);
  }
}

}  // namespace josephus
