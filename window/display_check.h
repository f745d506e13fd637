#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

struct xcb_connection_t;

namespace josephus {

// Qt's X11 platform ends the process with abort() when it cannot reach its
// display, so the program asks first, before the application object exists.
class DisplayCheck {
 public:
  explicit DisplayCheck(std::span<char* const> arguments);

  // Why the window cannot open on X11 (in English, for the console); nothing
  // when it can, or when Qt will use another platform.
  const std::optional<std::string>& missing() const { return missing_; }

 private:
  struct Disconnect {
    void operator()(xcb_connection_t* connection) const;
  };
  // Kept open while the check lives: an X server resets when its last client
  // leaves, and a reset while Qt connects would drop Qt's connection.
  std::unique_ptr<xcb_connection_t, Disconnect> connection_;
  std::optional<std::string> missing_;
};

}  // namespace josephus
