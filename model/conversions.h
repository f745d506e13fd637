#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace josephus {

// The value of the number that begins `text`: leading blanks, an optional
// sign, digits with an optional decimal point and an optional exponent, read
// as far as they form a number. Anything else gives 0. Independent of locale.
// Magnitudes beyond the double range give an infinity or zero.
[[nodiscard]] double TextValue(std::string_view text) noexcept;

// Whether `text` begins with a number that TextValue reads, after any
// leading blanks: "0", "-5" and "12x" do; "", "abc", "." and "e5" do not.
[[nodiscard]] bool BeginsWithNumber(std::string_view text) noexcept;

// Rounds to the nearest integer, halves to the even neighbour. Values whose
// rounding falls outside the 16-bit range, and NaN, have no result.
[[nodiscard]] std::optional<std::int16_t> ToInteger16(double value) noexcept;

// Decimal digits with a leading minus for negatives.
[[nodiscard]] std::string IntegerText(std::int32_t value);

// Whether a list entry stands for a participant still in the circle: its
// value is above 0. The circle's own texts, plain digits, are answered without
// the general parser (an exponent can still bring a leading 6 down to 0).
[[nodiscard]] inline bool IsLive(std::string_view entry) noexcept {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!entry.empty() && std::ranges::all_of(entry, digit))
    return entry.find_first_not_of('0') != std::string_view::npos;
  return TextValue(entry) > 0;
}

}  // namespace josephus
