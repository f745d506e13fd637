#include "model/conversions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace josephus {
namespace {

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

std::size_t SkipDigits(std::string_view text, std::size_t i) noexcept {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// Decimal exponent of the leading significant digit, used only to tell an
// overflow from an underflow when the number leaves the double range.
long long Magnitude(std::string_view intDigits, std::string_view fracDigits,
                    std::string_view expText) noexcept {
  long long exponent = 0;
  bool negative = false;
  std::size_t i = 0;
  if (i < expText.size() && (expText[i] == '+' || expText[i] == '-')) negative = expText[i++] == '-';
  for (; i < expText.size(); ++i) {
    exponent = std::min(exponent * 10 + (expText[i] - '0'), 1'000'000'000'000LL);
  }
  if (negative) exponent = -exponent;
  const auto firstInt = intDigits.find_first_not_of('0');
  if (firstInt != std::string_view::npos) {
    return exponent + static_cast<long long>(intDigits.size() - firstInt);
  }
  const auto firstFrac = fracDigits.find_first_not_of('0');
  return exponent - static_cast<long long>(firstFrac);
}

}  // namespace

double TextValue(std::string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  const std::size_t intBegin = i;
  const std::size_t intEnd = SkipDigits(text, i);
  std::size_t fracBegin = intEnd;
  std::size_t fracEnd = intEnd;
  std::size_t end = intEnd;
  if (end < text.size() && text[end] == '.') {
    fracBegin = end + 1;
    fracEnd = SkipDigits(text, fracBegin);
    // A lone point is no number; "5." and ".5" are.
    if (intEnd > intBegin || fracEnd > fracBegin)
      end = fracEnd;
    else
      fracBegin = fracEnd = intEnd;
  }
  if (end == intBegin) return 0.0;

  // Every list entry is a short run of digits: read those exactly in integer
  // arithmetic, without the general parser.
  if (end == intEnd && intEnd - intBegin <= 15 &&
      (end == text.size() || (text[end] != 'e' && text[end] != 'E'))) {
    std::uint64_t digits = 0;
    for (std::size_t k = intBegin; k < intEnd; ++k)
      digits = digits * 10 + static_cast<std::uint64_t>(text[k] - '0');
    const auto value = static_cast<double>(digits);
    return negative ? -value : value;
  }

  std::size_t expBegin = end;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t k = end + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    const std::size_t digitsEnd = SkipDigits(text, k);
    if (digitsEnd > k) {
      expBegin = end + 1;
      end = digitsEnd;
    }
  }

  double value = 0.0;
  const char* first = text.data() + intBegin;
  const char* last = text.data() + end;
  const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    const auto magnitude =
        Magnitude(text.substr(intBegin, intEnd - intBegin), text.substr(fracBegin, fracEnd - fracBegin),
                  expBegin < end ? text.substr(expBegin, end - expBegin) : std::string_view{});
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (ec != std::errc{}) {
    value = 0.0;  // unreachable: the span was checked to start with a digit or point
  }
  return negative ? -value : value;
}

std::optional<std::int16_t> ToInteger16(double value) noexcept {
  // Rejects NaN too, and keeps every later step exact and in range.
  if (!(value > -32769.0 && value < 32768.0)) return std::nullopt;
  const double below = std::floor(value);
  const double fraction = value - below;
  double rounded = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
  if (rounded < std::numeric_limits<std::int16_t>::min() ||
      rounded > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(rounded);
}

std::string IntegerText(std::int32_t value) {
  std::array<char, 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), result.ptr};
}

}  // namespace josephus
