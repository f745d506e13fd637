#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "game_driver.h"

namespace josephus {
namespace {

using testing::LiveEntries;

// Counts a user could type into three characters, and a few that only a
// longer box would allow.
constexpr std::array<std::string_view, 34> kCounts = {
    "",    " ",   "  7", "-5",  "+4",  "3.5", "4.5", "5.5", "1e1", "3e3", "4e4", "9e9",
    "abc", "x12", "12x", "2",   "0",   "3",   "4",   "41",  "999", ".5",  "5.",  "e3",
    "-0",  "2.9", "1e",  "7e2", "3e4", "nan", "inf", "\t9", "1,5", "1e5"};
constexpr std::string_view kAlphabet = "0123456789 .-+eEx";

// Two draws in three pick a listed text; the rest build zero to three characters from the
// alphabet, so an empty text can come from either way.
std::string RandomCount(std::mt19937& rng) {
  if (rng() % 3 != 0) return std::string{kCounts[rng() % kCounts.size()]};
  std::string text(rng() % 4, ' ');
  for (char& c : text) c = kAlphabet[rng() % kAlphabet.size()];
  return text;
}

TEST(RandomClicks, KeepTheCircleAndTheControlsConsistent) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    WindowState state = testing::StartedWindow();
    for (int step = 0; step < 2000; ++step) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << " step " << step);
      const auto action = rng() % 10;
      if (action == 0) {
        // Typing reaches the box only while it is unlocked, and it holds three
        // characters at most.
        if (!state.Text2[kCountBox].locked) {
          state.Text2[kCountBox].text = RandomCount(rng).substr(0, 3);
        }
        continue;
      }
      // Count is pressed most often, so that games run to their end.
      const std::int16_t button = action <= 6 ? kCountButton : action <= 8 ? kEnterButton : kClearButton;
      if (!state.Command1[static_cast<std::size_t>(button)].enabled) continue;
      // What the click may not change, kept without copying the circle.
      struct {
        CountBox countBox;
        TextBox description;
        std::int16_t remaining, stepSize;
        std::size_t live;
      } before{state.Text2[kCountBox], state.Text1[kDescriptionBox], state.Remaining, state.StepSize,
               LiveEntries(state.List1[kWorkingList]).size()};
      const bool reporting = button == kCountButton && before.remaining < before.stepSize;
      const auto listsBefore = reporting ? state.List1 : std::array<ListControl, 2>{};
      Command1_Click(state, button);

      ASSERT_EQ(testing::Entries(state.List1[kSurvivorsList]), LiveEntries(state.List1[kWorkingList]));
      ASSERT_TRUE(state.Command1[kClearButton].enabled);
      ASSERT_EQ(state.Text2[kCountBox].maxLength, 3);
      ASSERT_EQ(state.Text1[kSpareTextBox].text, texts::kAphorism);
      const auto live = static_cast<int>(LiveEntries(state.List1[kWorkingList]).size());
      switch (button) {
        case kCountButton:
          ASSERT_FALSE(state.Command1[kEnterButton].enabled);
          ASSERT_EQ(state.Text2[kCountBox], before.countBox);
          if (reporting) {
            ASSERT_FALSE(state.Command1[kCountButton].enabled);
            ASSERT_TRUE(state.Text1[kDescriptionBox].text.starts_with(texts::kReportHeader));
            ASSERT_EQ(state.List1, listsBefore);
          } else {
            ASSERT_TRUE(state.Command1[kCountButton].enabled);
            ASSERT_EQ(state.Remaining, before.remaining - 1);
            ASSERT_EQ(state.Text1[kDescriptionBox], before.description);
            ASSERT_EQ(before.live, static_cast<std::size_t>(live + 1));
          }
          break;
        case kClearButton:
          ASSERT_FALSE(state.Command1[kCountButton].enabled);
          ASSERT_TRUE(state.Command1[kEnterButton].enabled);
          ASSERT_EQ(state.Text2[kCountBox].text, "");
          ASSERT_FALSE(state.Text2[kCountBox].locked);
          ASSERT_TRUE(state.List1[kWorkingList].empty());
          ASSERT_EQ(state.Text1[kDescriptionBox].text, "");
          break;
        case kEnterButton:
          ASSERT_TRUE(state.Command1[kEnterButton].enabled);
          ASSERT_EQ(state.Text2[kCountBox].text, before.countBox.text);
          ASSERT_EQ(state.Text1[kDescriptionBox], before.description);
          if (state.List1[kWorkingList].empty()) {
            ASSERT_FALSE(state.Command1[kCountButton].enabled);
            ASSERT_EQ(state.Text2[kCountBox].locked, before.countBox.locked);
          } else {
            ASSERT_TRUE(state.Command1[kCountButton].enabled);
            ASSERT_TRUE(state.Text2[kCountBox].locked);
            ASSERT_EQ(state.Position, 0);
          }
          break;
      }
      // While Count can be pressed, the circle holds what Remaining says and
      // somebody is left to count: no count, fractional ones included, lets
      // the counter and the list part.
      if (state.Command1[kCountButton].enabled) {
        ASSERT_GE(live, 1);
        ASSERT_EQ(live, state.Remaining);
      }
    }
  }
}

}  // namespace
}  // namespace josephus
