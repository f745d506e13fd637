#pragma once

// The window's stored design: every control with its place, size, colour and
// tab position, in twips as designed (15 twips to a pixel at 96 dpi).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/texts.h"

namespace josephus::design {

struct Rgb {
  std::uint8_t red, green, blue;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

enum class Kind { ListBox, PushButton, TextBox, MultiLineTextBox, Label };

struct Control {
  std::string_view array;  // control array name
  int index;
  Kind kind;
  std::string_view caption;      // buttons and labels; text boxes take their text from the state
  int left, top, width, height;  // twips, in the client area
  std::optional<Rgb> backColor;  // none: the toolkit's default
  int tabIndex;
  bool visible;
};

inline constexpr int kTwipsPerPixel = 15;
constexpr int Pixels(int twips) { return twips / kTwipsPerPixel; }

inline constexpr int kClientWidth = 6915;
inline constexpr int kClientHeight = 5175;
inline constexpr Rgb kWindowBackColor{0xC0, 0xC0, 0xFF};
inline constexpr std::string_view kFontFamily = "Times New Roman";
inline constexpr int kFontPointSize = 12;

inline constexpr Rgb kLabelColor{0xFF, 0xC0, 0x80};

// In the order the design creates them.
inline constexpr std::array<Control, 11> kControls{{
    {"List1", 1, Kind::ListBox, {}, 360, 1080, 1215, 1485, {}, 10, true},
    {"Command1", 2, Kind::PushButton, texts::kEnterCaption, 3840, 1200, 1575, 495, Rgb{0xFF, 0x80, 0xFF}, 8,
     true},
    {"Command1", 1, Kind::PushButton, texts::kClearCaption, 5280, 2280, 1575, 495, Rgb{0xFF, 0x00, 0x00}, 7,
     true},
    {"Text2", 0, Kind::TextBox, {}, 4560, 720, 1095, 405, {}, 6, true},
    {"Command1", 0, Kind::PushButton, texts::kCountCaption, 360, 2640, 1575, 495, Rgb{0x80, 0xFF, 0x80}, 4,
     true},
    {"List1", 0, Kind::ListBox, {}, 1920, 1080, 1215, 1485, {}, 3, false},
    {"Text1", 1, Kind::MultiLineTextBox, {}, 960, 3840, 6735, 1815, {}, 1, false},
    {"Text1", 0, Kind::MultiLineTextBox, {}, 120, 3240, 6735, 1815, {}, 0, true},
    {"Label1", 2, Kind::Label, texts::kNumberHeading, 360, 720, 1215, 375, kLabelColor, 9, true},
    {"Label1", 1, Kind::Label, texts::kCountPrompt, 1920, 720, 2655, 375, kLabelColor, 5, true},
    {"Label1", 0, Kind::Label, texts::kTitleLabel, 960, 0, 4575, 375, kLabelColor, 2, true},
}};

}  // namespace josephus::design
