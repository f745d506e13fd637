#include "window/display_check.h"

#include <wayland-client.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace josephus {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// A -platform argument (one dash or two) names Qt's platforms; a -display
// argument names the X display.
std::optional<std::string> Argument(std::span<char* const> arguments, std::string_view option) {
  for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (argument.starts_with("--")) argument.remove_prefix(1);
    if (argument == option) return arguments[i + 1];
  }
  return std::nullopt;
}

// The platforms Qt 6 tries, in its order: X11, or Wayland first in a Wayland
// session, unless the environment or the command line names others.
std::vector<std::string> Platforms(std::span<char* const> arguments) {
  std::string names = "xcb";
  const std::string session = Variable("XDG_SESSION_TYPE");
  if (session == "wayland") names = "wayland;xcb";
  if (const std::string chosen = Variable("QT_QPA_PLATFORM"); !chosen.empty()) names = chosen;
  if (const auto chosen = Argument(arguments, "-platform")) names = *chosen;
  std::vector<std::string> platforms;
  for (std::size_t start = 0; start <= names.size();) {
    std::size_t end = names.find(';', start);
    if (end == std::string::npos) end = names.size();
    // A platform's options follow its name after a colon.
    std::string name = names.substr(start, end - start);
    name = name.substr(0, name.find(':'));
    if (!name.empty()) platforms.push_back(name);
    start = end + 1;
  }
  return platforms;
}

// Whether a Wayland compositor answers where Qt's Wayland platform looks for
// one; why not otherwise.
std::optional<std::string> CheckWayland() {
  // A socket handed over by the compositor is taken by whoever connects
  // first: it is left to Qt.
  if (!Variable("WAYLAND_SOCKET").empty()) return std::nullopt;
  std::string name = Variable("WAYLAND_DISPLAY");
  if (name.empty()) name = "wayland-0";
  if (!name.starts_with('/') && Variable("XDG_RUNTIME_DIR").empty()) {
    return "XDG_RUNTIME_DIR is not set, so no Wayland compositor can be found";
  }
  wl_display* display = wl_display_connect(name.c_str());
  if (display == nullptr) return "no Wayland compositor at WAYLAND_DISPLAY=" + name;
  wl_display_disconnect(display);
  return std::nullopt;
}

// Qt paints into images of the window's visual, and makes them only for
// true-colour visuals of these depths; on any other it paints nothing.
bool QtPaintsOn(const xcb_visualtype_t& visual, std::uint8_t depth) {
  const bool trueColor =
      visual._class == XCB_VISUAL_CLASS_TRUE_COLOR || visual._class == XCB_VISUAL_CLASS_DIRECT_COLOR;
  return trueColor && (depth == 15 || depth == 16 || depth == 24 || depth == 30 || depth == 32);
}

const xcb_visualtype_t* RootVisual(const xcb_screen_t& screen) {
  for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0; xcb_depth_next(&depths)) {
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
         xcb_visualtype_next(&visuals)) {
      if (visuals.data->visual_id == screen.root_visual) return visuals.data;
    }
  }
  return nullptr;
}

}  // namespace

void DisplayCheck::Disconnect::operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }

std::optional<std::string> DisplayCheck::CheckX11(const std::string& display) {
  if (display.empty()) return "DISPLAY is not set";
  int screenNumber = 0;
  connection_.reset(xcb_connect(display.c_str(), &screenNumber));
  if (xcb_connection_has_error(connection_.get()) != 0) {
    connection_.reset();
    return "no connection to the X server at DISPLAY=" + display;
  }
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_.get()));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) return "the X server at DISPLAY=" + display + " has no such screen";
  const xcb_screen_t& screen = *screens.data;
  const xcb_visualtype_t* visual = RootVisual(screen);
  if (visual == nullptr || !QtPaintsOn(*visual, screen.root_depth)) {
    return "the X screen at DISPLAY=" + display + " has " + std::to_string(screen.root_depth) +
           "-bit colour, and the window can be painted only in 15, 16, 24, 30 or 32-bit true colour";
  }
  return std::nullopt;
}

DisplayCheck::DisplayCheck(std::span<char* const> arguments) {
  std::string why;
  for (const std::string& platform : Platforms(arguments)) {
    std::optional<std::string> failed;
    if (platform == "xcb") {
      failed = CheckX11(Argument(arguments, "-display").value_or(Variable("DISPLAY")));
    } else if (platform.starts_with("wayland")) {
      failed = CheckWayland();
    } else {
      return;  // a platform that needs no display, or one Qt judges itself
    }
    if (!failed) return;
    why += (why.empty() ? "" : ", and ") + *failed;
    // An X server that answers is the one Qt takes, whether it can paint
    // there or not: no later platform is tried.
    if (connection_ != nullptr) break;
  }
  if (!why.empty()) missing_ = why;
}

}  // namespace josephus
