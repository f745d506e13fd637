#include "model/conversions.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace josephus {
namespace {

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t i) noexcept {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// A number as read: its digits with an optional point, and its exponent's
// sign and digits (empty without one).
struct Numeral {
  std::string_view mantissa;
  std::string_view exponent;
};

// The decimal order of a number's first significant digit, roughly and with
// the exponent saturated: enough to tell a number beyond 1e308 from one below
// 1e-323, when from_chars says only that it is out of range.
long long Order(const Numeral& number) noexcept {
  const std::string_view mantissa = number.mantissa;
  const long long order = static_cast<long long>(std::min(mantissa.find('.'), mantissa.size())) -
                          static_cast<long long>(mantissa.find_first_of("123456789"));
  long long power = 0;
  for (const char c : number.exponent) {
    if (IsDigit(c)) power = std::min(power * 10 + (c - '0'), 1'000'000'000'000'000LL);
  }
  return number.exponent.starts_with('-') ? order - power : order + power;
}

// Where the digits of the number that begins a text stand, with an optional
// point, after blanks and a sign; empty when no number begins it.
struct Mantissa {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool negative = false;
};

Mantissa MantissaOf(std::string_view text) noexcept {
  std::size_t i = std::min(text.find_first_not_of(" \t"), text.size());
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Digits with an optional point, a lone point being no number.
  const std::size_t point = SkipDigits(text, i);
  const std::size_t end = point < text.size() && text[point] == '.' ? SkipDigits(text, point + 1) : point;
  if (end == i || (point == i && end == i + 1)) return {.begin = i, .end = i, .negative = negative};
  return {.begin = i, .end = end, .negative = negative};
}

// The value of plain decimal digits with an optional point and exponent;
// NaN when it lies beyond a double's range.
double ReadDecimal(std::string_view digits) noexcept {
#ifdef __cpp_lib_to_chars
  // from_chars reads a point whatever the locale.
  double value = 0.0;
  if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec ==
      std::errc::result_out_of_range)
    return std::numeric_limits<double>::quiet_NaN();
  return value;
#else
  // A library without from_chars for doubles (emscripten's libc++, for the
  // browser): strtod of musl, whose point is a point in every locale.
  const std::string terminated(digits);
  errno = 0;
  const double value = std::strtod(terminated.c_str(), nullptr);
  // musl says ERANGE for a subnormal result too, which from_chars reads.
  const bool beyond = errno == ERANGE && (value == 0.0 || std::isinf(value));
  return beyond ? std::numeric_limits<double>::quiet_NaN() : value;
#endif
}

}  // namespace

bool BeginsWithNumber(std::string_view text) noexcept {
  const Mantissa found = MantissaOf(text);
  return found.end > found.begin;
}

double TextValue(std::string_view text) noexcept {
  const auto [begin, mantissaEnd, negative] = MantissaOf(text);
  if (mantissaEnd == begin) return 0.0;
  std::size_t end = mantissaEnd;
  // An exponent only where digits follow the e.
  Numeral number{.mantissa = text.substr(begin, end - begin), .exponent = {}};
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    const std::size_t digits =
        end + 1 < text.size() && (text[end + 1] == '+' || text[end + 1] == '-') ? end + 2 : end + 1;
    if (const std::size_t last = SkipDigits(text, digits); last > digits) {
      number.exponent = text.substr(end + 1, last - end - 1);
      end = last;
    }
  }

  // The reader is handed only the extent found above, so it never sees
  // "inf", "nan" or "0x".
  double value = ReadDecimal(text.substr(begin, end - begin));
  if (std::isnan(value)) value = Order(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -value : value;
}

std::optional<std::int16_t> ToInteger16(double value) noexcept {
  // The program never changes the rounding mode: halves go to the even
  // neighbour. The range is checked on the double, so NaN, infinities and
  // huge values are refused before any conversion.
  const double rounded = std::nearbyint(value);
  // NaN fails both comparisons, so only this form refuses it.
  // NOLINTNEXTLINE(readability-simplify-boolean-expr)
  if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
        rounded <= std::numeric_limits<std::int16_t>::max()))
    return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

std::string IntegerText(std::int32_t value) {
  std::array<char, 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), result.ptr};
}

}  // namespace josephus
