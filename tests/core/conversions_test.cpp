/*
 * Checks how text becomes a number, how numbers are rounded to 16 bits and written back, and how
 * list entries are judged by their value. Tables of inputs and exact results cover most of it; the
 * locale test changes settings of the whole process and puts them back at its end. The last test
 * joins the conversions to ListControl, whose empty text past the end must count as not live.
 */
#include "model/conversions.h"

#include <gtest/gtest.h>

#include "model/list_control.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

namespace josephus {
namespace {

// Owns its text, because some cases are put together at run time from long runs of zeros.
struct ValueCase {
  std::string text;
  double value;
};

TEST(TextValue, ReadsTheNumberThatBeginsTheText) {
  const ValueCase cases[] = {
      {"41", 41},
      {"0", 0},
      {"", 0},
      {"2.5", 2.5},
      {"-7", -7},
      {"12x", 12},
      {"x12", 0},
      {"3.5", 3.5},
      {"  42", 42},
      {"\t 7", 7},
      {"+9", 9},
      {"-", 0},
      {"+", 0},
      {".", 0},
      {"-.", 0},
      {".5", 0.5},
      {"5.", 5},
      {"-.25", -0.25},
      {"1e1", 10},
      {"3e4", 30000},
      {"4e4", 40000},
      {"9e9", 9e9},
      {"1E2", 100},
      {"1e+2", 100},
      {"5e-1", 0.5},
      {"1e", 1},
      {"1e+", 1},
      {"2ex", 2},
      {"5.e3", 5000},
      {"1.5e1x", 15},
      {"007", 7},
      {"12 3", 12},
      {"1,5", 1},
      {"inf", 0},
      {"nan", 0},
      {"infinity", 0},
      {"0x10", 0},
      {"x", 0},
      {"- 5", 0},
      {"--5", 0},
      {"1e999", std::numeric_limits<double>::infinity()},
      {"-1e999", -std::numeric_limits<double>::infinity()},
      {"1e-999", 0},
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"0.1", 0.1},
      {"999", 999},
      {"4.9e-324", 4.9e-324},
  };
  // The comparison is exact, not within a tolerance: 0.1 and 4.9e-324 must come out as the very
  // doubles the compiler makes of the same literals.
  for (const auto& c : cases) EXPECT_EQ(TextValue(c.text), c.value) << '"' << c.text << '"';
}

// Beyond the double range the value is an infinity, below it a zero, however
// the digits and the exponent share the number's size between them.
TEST(TextValue, TellsOverflowFromUnderflow) {
  const double inf = std::numeric_limits<double>::infinity();
  // 400 zeros carry a number past the double range of about 1e308 by digits alone, without an
  // exponent.
  const std::string many(400, '0');
  // Digits and exponent have to be weighed together. A 1 with 400 zeros and e-500 is 1e400 *
  // 1e-500 = 1e-100, an ordinary double; with e-800 it is 1e-400, which becomes 0. After "0." and
  // 400 zeros the 1 stands for 1e-401, so e500 gives 1e99 and e800 gives 1e399, an infinity. The
  // exponents of 23 digits would overflow a 64-bit integer if they were not saturated.
  const ValueCase cases[] = {
      {"1" + many, inf},
      {"-1" + many + ".5", -inf},
      {"0." + many + "1", 0},
      {"-0." + many + "1", -0.0},
      {"1" + many + "e-500", 1e-100},
      {"0." + many + "1e500", 1e99},
      {"1" + many + "e-800", 0},
      {"0." + many + "1e800", inf},
      {"1e99999999999999999999999", inf},
      {"1e-99999999999999999999999", 0},
      {"0.0001e+309", 1e305},
      {"0.001e-320", 1e-323},
      {"2e-324", 0},
      {"-1e-999", -0.0},
  };
  for (const auto& c : cases) {
    const double value = TextValue(c.text);
    // Only the first 12 characters and the length are printed, as some texts run to over 400
    // characters.
    EXPECT_EQ(value, c.value) << '"' << c.text.substr(0, 12) << "...\" of " << c.text.size();
    // -0.0 == 0.0 holds, so the sign of a zero needs a check of its own.
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << '"' << c.text.substr(0, 12) << "...\"";
  }
}

// Bulgarian writes a decimal comma; the count box reads a point all the same.
TEST(TextValue, DoesNotDependOnTheLocale) {
#ifdef _WIN32
  if (!std::setlocale(LC_ALL, "Bulgarian_Bulgaria.1251")) GTEST_SKIP() << "no Bulgarian locale";
#else
  // Few machines have the locale generated: build it in a temporary place.
  std::string dir = (std::filesystem::temp_directory_path() / "josephus-locale-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the string then holds the real directory name.
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string build = "localedef -i bg_BG -f UTF-8 '" + dir + "/bg_BG.UTF-8' >/dev/null 2>&1";
  if (std::system(build.c_str()) != 0) {
    // The skip leaves the test at once, so the directory has to go first.
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "localedef cannot build bg_BG.UTF-8";
  }
  // Must be set before setlocale, which looks for the locale's files there.
  setenv("LOCPATH", dir.c_str(), 1);
  ASSERT_NE(std::setlocale(LC_ALL, "bg_BG.UTF-8"), nullptr);
#endif
  // Proves that the comma locale is in force; without it the checks below would show nothing about
  // locales.
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(TextValue("2.5"), 2.5);
  // The comma ends the number even here, leaving 2.
  EXPECT_EQ(TextValue("2,5"), 2);
  EXPECT_EQ(TextValue("1.5e3"), 1500);
  EXPECT_EQ(IntegerText(12345), "12345");
  // The locale belongs to the whole process, and later tests would inherit it.
  std::setlocale(LC_ALL, "C");
#ifndef _WIN32
  unsetenv("LOCPATH");
  std::filesystem::remove_all(dir);
#endif
}

struct RoundCase {
  double value;
  // Empty where the value must be refused.
  std::optional<std::int16_t> rounded;
};

// Rounding comes before the range check, which decides the cases at the edges. 32767.4 rounds to
// 32767 and fits; 32767.5 goes to the even 32768 and is refused; -32768.5 goes to the even -32768
// and fits, while -32768.6 becomes -32769 and doesn't.
TEST(ToInteger16, RoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
  const RoundCase cases[] = {
      {41, 41},
      {2.5, 2},
      {3.5, 4},
      {4.5, 4},
      {5.5, 6},
      {0.5, 0},
      {1.5, 2},
      {2.4999, 2},
      {2.5001, 3},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {-7, -7},
      {0, 0},
      {32767, 32767},
      {32767.4, 32767},
      {32767.5, {}},
      {32768, {}},
      {-32768, -32768},
      {-32768.5, -32768},
      {-32768.6, {}},
      {40000, {}},
      {9e9, {}},
      {-9e9, {}},
      {30000, 30000},
      {std::numeric_limits<double>::infinity(), {}},
      {-std::numeric_limits<double>::infinity(), {}},
      {std::numeric_limits<double>::quiet_NaN(), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ToInteger16(c.value), c.rounded) << c.value;
}

// The round trip goes beyond the 16-bit range on both sides, and its fatal check stops at the
// first mismatch.
TEST(IntegerText, WritesPlainDecimalDigits) {
  EXPECT_EQ(IntegerText(41), "41");
  EXPECT_EQ(IntegerText(0), "0");
  EXPECT_EQ(IntegerText(-5), "-5");
  EXPECT_EQ(IntegerText(32767), "32767");
  EXPECT_EQ(IntegerText(-32768), "-32768");
  // Every text it writes reads back as the same number.
  for (std::int32_t i = -40000; i <= 40000; ++i) ASSERT_EQ(TextValue(IntegerText(i)), i);
}

// "6e-999" begins with a digit above 0 yet underflows to 0, so a look at the first digit would not
// do. "00" and "007" consist of digits alone and are decided without parsing.
TEST(IsLive, MeansAValueAboveZero) {
  const std::pair<std::string, bool> cases[] = {
      {"1", true},       {"41", true},  {"30000", true}, {"0", false},  {"", false},   {"00", false},
      {"007", true},     {"-3", false}, {"x", false},    {"0.5", true}, {"12x", true}, {"6e-999", false},
      {"1e-400", false}, {" 5", true},  {"0e5", false},  {"2e-1", true}};
  for (const auto& [text, live] : cases) EXPECT_EQ(IsLive(text), live) << '"' << text << '"';
}

// Tells a 0 that was written from a 0 that stands for no number: "0", "0e5" and "-0" begin with
// one although their value is 0. Only ASCII digits count, so the Arabic-Indic ones are refused.
TEST(BeginsWithNumber, WhereTextValueFindsDigits) {
  const std::pair<std::string, bool> cases[] = {
      {"41", true}, {"0", true},   {"-5", true},  {"+9", true},   {"12x", true},  {" 7", true}, {".5", true},
      {"5.", true}, {"0e5", true}, {"-0", true},  {"", false},    {"abc", false}, {" ", false}, {"-", false},
      {".", false}, {"-.", false}, {"e5", false}, {"x12", false}, {"- 5", false}, {"١٢", false}};
  for (const auto& [text, number] : cases) {
    EXPECT_EQ(BeginsWithNumber(text), number) << '"' << text << '"';
    // A text that is no number reads as 0, as TextValue has it.
    if (!number) {
      EXPECT_EQ(TextValue(text), 0.0) << '"' << text << '"';
    }
  }
}

TEST(ListControl, ReadsTheEmptyTextAtAndPastTheEnd) {
  ListControl list;
  list.append("1");
  list.append("2");
  EXPECT_EQ(list.text(1), "2");
  EXPECT_EQ(list.text(2), "");
  EXPECT_EQ(list.text(1000), "");
  // The empty text has the value 0, so a slot past the end counts as nobody.
  EXPECT_FALSE(IsLive(list.text(2)));
  list.replace(1, IntegerText(0));
  EXPECT_EQ(list.text(1), "0");
  EXPECT_FALSE(IsLive(list.text(1)));
  EXPECT_TRUE(IsLive(list.text(0)));
  // Reading past the end is allowed, but replacing there throws and the list doesn't grow.
  EXPECT_THROW(list.replace(2, "0"), std::out_of_range);
}

}  // namespace
}  // namespace josephus
