// Holds TextValue against a second reading of the same grammar: a regular
// expression finds the number that begins the text and the C library reads it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "model/conversions.h"

namespace {

double ReferenceValue(const std::string& text) {
  static const std::regex number(R"(^[ \t]*([+-]?)((?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?))");
  std::smatch match;
  if (!std::regex_search(text, match, number)) return 0.0;
  // The program never sets a locale, so strtod reads the point as "C" does.
  const double magnitude = std::strtod(match[2].str().c_str(), nullptr);
  return match[1] == "-" ? -magnitude : magnitude;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The reference's regex engine recurses per character; keep inputs short.
  if (size > 256) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double got = josephus::TextValue(text);
  const double want = ReferenceValue(text);
  if (!(got == want && std::signbit(got) == std::signbit(want))) {
    std::fprintf(stderr, "TextValue(\"%s\") = %.17g, expected %.17g\n", text.c_str(), got, want);
    std::abort();
  }
  const bool live = josephus::IsLive(text);
  if (live != (want > 0)) {
    std::fprintf(stderr, "IsLive(\"%s\") = %d for value %.17g\n", text.c_str(), live, want);
    std::abort();
  }
  (void)josephus::ToInteger16(got);  // must be defined for every value
  return 0;
}
