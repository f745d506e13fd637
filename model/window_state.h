#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/list_control.h"
#include "model/texts.h"

namespace josephus {

struct TextBox {
  std::string text;
  friend bool operator==(const TextBox&, const TextBox&) = default;
};

// The single-line box where the user types the participant count.
struct CountBox {
  std::string text;
  int maxLength = 0;  // in characters; 0 means no limit
  bool locked = false;
  friend bool operator==(const CountBox&, const CountBox&) = default;
};

struct Button {
  bool enabled = true;
  friend bool operator==(const Button&, const Button&) = default;
};

// Indexes into the control arrays.
inline constexpr std::size_t kWorkingList = 0;
inline constexpr std::size_t kSurvivorsList = 1;
inline constexpr std::size_t kDescriptionBox = 0;
inline constexpr std::size_t kSpareTextBox = 1;
inline constexpr std::size_t kCountBox = 0;
inline constexpr std::int16_t kCountButton = 0;
inline constexpr std::int16_t kClearButton = 1;
inline constexpr std::int16_t kEnterButton = 2;
inline constexpr std::size_t kButtonCount = 3;

// The whole state of the window as plain data: its controls, addressed by
// control array and index, and the four numbers the procedures share.
// A fresh value holds the window's design-time contents.
struct WindowState {
  // List1[0]: the circle, one entry per participant, "0" once eliminated.
  // List1[1]: the numbers still in the circle, in circle order.
  std::array<ListControl, 2> List1{};
  // Text1[0]: description box; Text1[1]: spare text box, never shown.
  std::array<TextBox, 2> Text1{TextBox{std::string{texts::kProblemStatement}},
                               TextBox{std::string{texts::kAphorism}}};
  std::array<CountBox, 1> Text2{CountBox{.text = std::string{texts::kInitialCount}}};
  // Command1[0] Count, [1] Clear, [2] Enter.
  std::array<Button, kButtonCount> Command1{};

  double Total = 0.0;          // the count as read, unrounded
  std::int16_t StepSize = 0;   // every third drops out
  std::int32_t Position = 0;   // slot where the next count starts
  std::int16_t Remaining = 0;  // participants still counted as in the circle

  friend bool operator==(const WindowState&, const WindowState&) = default;
};

}  // namespace josephus
