#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

struct xcb_connection_t;

namespace josephus {

// Qt ends the process with abort() when none of the platforms it tries can
// reach its display, so the program asks first, before the application
// object exists: it goes through Qt's own list of platforms (X11 and
// Wayland), as Qt will, with the same connection libraries.
class DisplayCheck {
 public:
  explicit DisplayCheck(std::span<char* const> arguments);

  // Why the window cannot open (in English, for the console); nothing when it
  // can, or when Qt will try a platform this check does not know.
  const std::optional<std::string>& missing() const { return missing_; }

 private:
  // Whether the X display can be reached and painted on; why not otherwise.
  std::optional<std::string> CheckX11(const std::string& display);

  struct Disconnect {
    void operator()(xcb_connection_t* connection) const;
  };
  // Kept open while the check lives: an X server resets when its last client
  // leaves, and a reset while Qt connects would drop Qt's connection.
  std::unique_ptr<xcb_connection_t, Disconnect> connection_;
  std::optional<std::string> missing_;
};

}  // namespace josephus
