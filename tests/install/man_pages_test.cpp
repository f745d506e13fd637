// What the manual pages and the other documents a user reads tell of the
// window, held against the program itself: the range of counts the core
// takes, the circle it starts with, and the captions they quote, which must
// be texts the window shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "circle/set_up.h"
#include "commands/command_click.h"
#include "model/conversions.h"
#include "model/texts.h"
#include "model/window_state.h"

namespace josephus {
namespace {

enum class Markup : std::uint8_t { kRoff, kQuotes };

struct Document {
  std::string_view path;   // from the source tree
  std::string_view after;  // the part from this line on; empty for all of it
  Markup markup;
  bool tellsRange;
};

// Names a document in test names and failures by its path.
void PrintTo(const Document& document, std::ostream* out) { *out << document.path; }

const std::array kDocuments{
    Document{.path = "packaging/man/josephus.1", .after = "", .markup = Markup::kRoff, .tellsRange = true},
    Document{.path = "packaging/man/bg/josephus.1", .after = "", .markup = Markup::kRoff, .tellsRange = true},
    Document{.path = "packaging/josephus.metainfo.xml.in",
             .after = "",
             .markup = Markup::kQuotes,
             .tellsRange = false},
    Document{
        .path = "README.md", .after = "## За потребителя", .markup = Markup::kQuotes, .tellsRange = true},
};

// The captions of the window's controls, as it shows them.
const std::array<std::string_view, 7> kShownTexts{
    texts::kCountCaption, texts::kClearCaption,  texts::kEnterCaption, texts::kTitleLabel,
    texts::kCountPrompt,  texts::kNumberHeading, texts::kCaptionTitle};

std::string Read(const Document& document) {
  std::ifstream file(std::string{JOSEPHUS_SOURCE_DIR} + "/" + std::string{document.path});
  std::stringstream text;
  text << file.rdbuf();
  std::string whole = text.str();
  if (document.after.empty()) return whole;
  const std::size_t from = whole.find(document.after);
  return from == std::string::npos ? std::string{} : whole.substr(from);
}

// The words as a reader gets them: roff's escaped hyphens plain, every run
// of blanks and line ends one blank, so a phrase broken over lines is whole.
std::string Prose(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

// Every match of `pattern` in `text`, which must outlive them.
std::vector<std::smatch> Matches(const std::string& text, const std::regex& pattern) {
  return {std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator{}};
}

bool HasCyrillic(std::string_view text) {
  // UTF-8 lead bytes of U+0400 to U+04FF.
  return std::ranges::any_of(text, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xD0 && byte <= 0xD3;
  });
}

// The window's words a document quotes: the Cyrillic argument of a roff font
// line (".B Броилка", ".BR Въведи ;"), or a text in „these quotes“.
std::vector<std::string> Quoted(const std::string& text, Markup markup) {
  std::vector<std::string> quoted;
  if (markup == Markup::kRoff) {
    const std::regex font(R"(\.(?:B|BR|I|IR|BI|IB) (\S+).*)");
    std::istringstream lines(text);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
      if (std::regex_match(line, match, font) && HasCyrillic(match[1].str()))
        quoted.push_back(match[1].str());
    }
    return quoted;
  }
  // Lazily to the closing quote: a class of its bytes would also refuse the
  // letters that share one of them.
  const std::regex quotes(R"(„([\s\S]*?)“)");
  for (const auto& match : Matches(text, quotes)) quoted.push_back(Prose(match[1].str()));
  return quoted;
}

// Every "3 to 999" or "от 3 до 999" in the text, as number pairs.
std::vector<std::pair<int, int>> Ranges(const std::string& prose) {
  std::vector<std::pair<int, int>> ranges;
  const std::regex pattern(R"((?:^|\D)(\d+) (?:to|до) (\d+))");
  for (const auto& match : Matches(prose, pattern))
    ranges.emplace_back(std::stoi(match[1]), std::stoi(match[2]));
  return ranges;
}

// Every "circle of 41" or "кръгът от 41": the circle ready at start.
std::vector<int> StartCircles(const std::string& prose) {
  std::vector<int> circles;
  const std::regex pattern(R"((?:circle of|кръгът от) (\d+))");
  for (const auto& match : Matches(prose, pattern)) circles.push_back(std::stoi(match[1]));
  return circles;
}

// The survivors after start-up, then the count typed and Enter pressed.
std::size_t CircleEntered(std::string_view count) {
  WindowState state;
  Form_Load(state);
  Command1_Click(state, kClearButton);
  state.Text2[kCountBox].text = count;
  Command1_Click(state, kEnterButton);
  return state.List1[kSurvivorsList].size();
}

// The largest count the box holds typed as plain digits: its limit in nines.
int LargestTyped() {
  WindowState started;
  Form_Load(started);
  return static_cast<int>(
      TextValue(std::string(static_cast<std::size_t>(started.Text2[kCountBox].maxLength), '9')));
}

// A range told, "smallest to largest", is the one Enter takes from the box.
void ExpectRangeTaken(int smallest, int largest) {
  SCOPED_TRACE(IntegerText(smallest) + " to " + IntegerText(largest));
  EXPECT_EQ(CircleEntered(IntegerText(smallest)), static_cast<std::size_t>(smallest))
      << "Enter refuses the smallest";
  EXPECT_EQ(CircleEntered(IntegerText(smallest - 1)), 0U) << "Enter takes fewer than the smallest";
  EXPECT_EQ(largest, LargestTyped()) << "the count box holds up to " << LargestTyped();
  EXPECT_EQ(CircleEntered(IntegerText(largest)), static_cast<std::size_t>(largest))
      << "Enter refuses the largest";
}

class Told : public ::testing::TestWithParam<Document> {};

TEST_P(Told, RangeIsTheOneTheCountBoxAndEnterTake) {
  const std::string prose = Prose(Read(GetParam()));
  ASSERT_FALSE(prose.empty()) << "cannot read " << GetParam().path;
  const auto ranges = Ranges(prose);
  if (!GetParam().tellsRange) {
    EXPECT_TRUE(ranges.empty());
    return;
  }
  ASSERT_FALSE(ranges.empty()) << GetParam().path << " tells no range of counts";
  for (const auto& [smallest, largest] : ranges) ExpectRangeTaken(smallest, largest);
}

TEST_P(Told, StartCircleIsTheOneStartUpBuilds) {
  const auto circles = StartCircles(Prose(Read(GetParam())));
  ASSERT_FALSE(circles.empty()) << GetParam().path << " tells no circle ready at start";
  WindowState started;
  Form_Load(started);
  for (const int circle : circles)
    EXPECT_EQ(static_cast<std::size_t>(circle), started.List1[kSurvivorsList].size());
}

TEST_P(Told, QuotesOnlyTextsTheWindowShows) {
  const auto quoted = Quoted(Read(GetParam()), GetParam().markup);
  ASSERT_FALSE(quoted.empty()) << GetParam().path << " quotes none of the window's texts";
  for (const auto& words : quoted) {
    EXPECT_NE(std::ranges::find(kShownTexts, std::string_view{words}), kShownTexts.end())
        << GetParam().path << " quotes „" << words << "“, which the window does not show";
  }
}

std::string DocumentName(const ::testing::TestParamInfo<Document>& info) {
  std::string name;
  for (const char c : info.param.path) name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Documents, Told, ::testing::ValuesIn(kDocuments), DocumentName);

}  // namespace
}  // namespace josephus
