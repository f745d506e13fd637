/*
 * Checks what the three buttons do to the window's controls, and which shared numbers outlive a
 * Clear. A table pairs a sequence of typed counts and presses with the controls expected
 * afterwards; each row runs on its own fresh start-up window, so rows don't affect one another.
 * Two more tests compare the state before and after a single click.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_driver.h"

namespace josephus {
namespace {

using testing::StartedWindow;

// Writes straight into the state, so neither the length limit nor the lock of the box is applied
// here.
void Type(WindowState& state, std::string_view text) { state.Text2[kCountBox].text = text; }
// A user can't press a disabled button, so a sequence that needs one fails here. The fatal check
// returns from this helper only: the click is left out, but the calling test goes on.
void Press(WindowState& state, std::int16_t button) {
  ASSERT_TRUE(state.Command1[static_cast<std::size_t>(button)].enabled) << "button " << button;
  Command1_Click(state, button);
}

// What differs between rows. Controls that must be the same after every row, such as the Clear
// button and the spare text box, are checked in the loop instead.
struct Controls {
  bool count;
  bool enter;
  std::string countBox;
  bool locked;
  std::vector<std::string> survivors;
  std::string description;
};

struct Row {
  const char* after;
  // Runs on a window already at start-up, so an empty function describes the start-up state
  // itself.
  std::function<void(WindowState&)> steps;  // from start-up
  Controls expected;
};

using testing::Numbers;

const std::string kStatement{texts::kProblemStatement};

TEST(Command1Click, LeavesTheControlsAsTheStateTableSays) {
  const Row rows[] = {
      {"start-up", [](WindowState&) {}, {true, true, "41", false, Numbers(1, 41), kStatement}},
      {"Enter, count 5",
       [](WindowState& s) {
         // An accepted count locks the box, yet Enter stays enabled until the first elimination.
         Type(s, "5");
         Press(s, kEnterButton);
       },
       {true, true, "5", true, Numbers(1, 5), kStatement}},
      {"Enter twice, count 5",
       [](WindowState& s) {
         // The second Enter finds the box locked and must rebuild the same circle of five, not
         // append to it.
         Type(s, "5");
         Press(s, kEnterButton);
         Press(s, kEnterButton);
       },
       {true, true, "5", true, Numbers(1, 5), kStatement}},
      {"Enter, count below 3, after start-up",
       [](WindowState& s) {
         // A refused count empties the start-up circle and disables Count, but the box stays
         // unlocked so that another number can be typed.
         Type(s, "2");
         Press(s, kEnterButton);
       },
       {false, true, "2", false, {}, kStatement}},
      {"Count, eliminating, after start-up",
       [](WindowState& s) { Press(s, kCountButton); },
       {true, false, "41", false,
        [] {
          auto v = Numbers(1, 41);
          // Offset 2 is the number 3, the first to drop out when every third does.
          v.erase(v.begin() + 2);
          return v;
        }(),
        kStatement}},
      {"Count, eliminating, after Enter",
       [](WindowState& s) {
         Type(s, "5");
         Press(s, kEnterButton);
         Press(s, kCountButton);
       },
       {true, false, "5", true, {"1", "2", "4", "5"}, kStatement}},
      {"Count, reporting",
       [](WindowState& s) {
         // With three participants the first press removes 3. Two are left, so the second press
         // writes the report over the description and disables Count.
         Type(s, "3");
         Press(s, kEnterButton);
         Press(s, kCountButton);
         Press(s, kCountButton);
       },
       {false, false, "3", true, {"1", "2"}, "Останалите номера в кръга са: \r\n1\r\n2\r\n"}},
      {"Clear, after start-up",
       [](WindowState& s) { Press(s, kClearButton); },
       {false, true, "", false, {}, ""}},
      {"Clear, after the report",
       [](WindowState& s) {
         Type(s, "3");
         Press(s, kEnterButton);
         Press(s, kCountButton);
         Press(s, kCountButton);
         Press(s, kClearButton);
       },
       {false, true, "", false, {}, ""}},
      {"Clear, in the middle of a game",
       [](WindowState& s) {
         Press(s, kCountButton);
         Press(s, kClearButton);
       },
       {false, true, "", false, {}, ""}},
      {"Enter with an empty count box after Clear",
       [](WindowState& s) {
         // Clear has emptied the box, and an empty text reads as 0, below the smallest circle of
         // 3.
         Press(s, kClearButton);
         Press(s, kEnterButton);
       },
       {false, true, "", false, {}, ""}},
      {"Enter after Clear and a new count",
       [](WindowState& s) {
         // Enter doesn't bring the problem statement back, so the description stays empty after a
         // Clear.
         Press(s, kClearButton);
         Type(s, "4");
         Press(s, kEnterButton);
       },
       {true, true, "4", true, Numbers(1, 4), ""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.after);
    WindowState state = StartedWindow();
    row.steps(state);
    const Controls& want = row.expected;
    EXPECT_EQ(state.Command1[kCountButton].enabled, want.count);
    EXPECT_EQ(state.Command1[kEnterButton].enabled, want.enter);
    EXPECT_TRUE(state.Command1[kClearButton].enabled);
    EXPECT_EQ(state.Text2[kCountBox].text, want.countBox);
    EXPECT_EQ(state.Text2[kCountBox].locked, want.locked);
    EXPECT_EQ(state.Text2[kCountBox].maxLength, 3);
    EXPECT_EQ(testing::Entries(state.List1[kSurvivorsList]), want.survivors);
    // The working list keeps "0" in eliminated slots; with those left out, it must hold the same
    // numbers in the same order as the survivors list.
    EXPECT_EQ(testing::LiveEntries(state.List1[kWorkingList]), want.survivors);
    EXPECT_EQ(state.Text1[kDescriptionBox].text, want.description);
    EXPECT_EQ(state.Text1[kSpareTextBox].text, texts::kAphorism);
  }
}

TEST(Command1Click, ClearKeepsTheNumbersForTheNextEnterToOverwrite) {
  WindowState state = StartedWindow();
  // One elimination first, so that the shared numbers are those of a game under way when Clear is
  // pressed.
  Command1_Click(state, kCountButton);
  const WindowState before = state;
  Command1_Click(state, kClearButton);
  EXPECT_EQ(state.Total, before.Total);
  EXPECT_EQ(state.Position, before.Position);
  EXPECT_EQ(state.Remaining, before.Remaining);
  EXPECT_EQ(state.StepSize, before.StepSize);
}

TEST(Command1Click, IgnoresIndexesOutsideTheArray) {
  // Both neighbours of the valid range 0 to 2, and both ends of the 16-bit type.
  for (std::int16_t index : {std::int16_t{-1}, std::int16_t{3}, std::int16_t{32767}, std::int16_t{-32768}}) {
    WindowState state = StartedWindow();
    const WindowState before = state;
    Command1_Click(state, index);
    // Compares the whole state, so a change to any control or number shows.
    EXPECT_EQ(state, before) << index;
  }
}

}  // namespace
}  // namespace josephus
