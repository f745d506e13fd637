/*
 * Plays games through the click handler and compares the spoken text, its urgency and the refusal
 * check with literal strings or with the lists themselves. Each test builds a window with the
 * driver, presses a button, and passes the returned outcome together with the changed state to the
 * announcement functions. Outcome and state therefore have to come from the same press.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/announcement.h"
#include "game_driver.h"

namespace josephus {
namespace {

using testing::EnteredWindow;
using testing::Entries;
using testing::StartedWindow;

// Clicks like the window does and returns what a screen reader is told.
std::string Press(WindowState& state, std::int16_t index) {
  // The click has to run first, because the text is made from its outcome and the state it leaves.
  // The enabled flag is not consulted here; loops that play a game check it themselves.
  const ClickOutcome outcome = Command1_Click(state, index);
  return Announcement(outcome, state);
}

// 39 eliminations take the circle from 41 to 2, and the fortieth press reports. The count is
// lowered before each press because the text tells how many remain afterwards: the first is 3 out,
// 40 left.
TEST(Announcement, EveryPressOfTheGameOf41) {
  WindowState state = StartedWindow();
  int left = 41;
  for (const int number : testing::kFortyOneEliminated) {
    --left;
    EXPECT_EQ(Press(state, kCountButton),
              "Отпада " + std::to_string(number) + ". Остават " + std::to_string(left) + ".");
  }
  // The report is spoken on one line, the survivors parted by blanks, whereas the description box
  // gives each its own line.
  EXPECT_EQ(Press(state, kCountButton), "Останалите номера в кръга са: 16 31");
  EXPECT_FALSE(state.Command1[kCountButton].enabled);
}

TEST(Announcement, NamesTheEntryThatTurnedToZero) {
  // The announced number against the working list itself, before and after
  // each press, over whole games of several sizes and written forms.
  for (const char* count : {"3", "4", "7", "10", "41", "100", "5.0", "7.", "2e2"}) {
    WindowState state = EnteredWindow(count);
    while (state.Command1[kCountButton].enabled) {
      // Entries copies the list, so this snapshot keeps the old numbers while the press overwrites
      // one of them.
      const std::vector<std::string> before = Entries(state.List1[kWorkingList]);
      const std::string said = Press(state, kCountButton);
      const std::vector<std::string> after = Entries(state.List1[kWorkingList]);
      if (before == after) break;  // the report
      // An eliminated entry becomes "0" in place and the list keeps its length, so the first
      // difference is the slot that dropped out: was points at its old number, now at the "0".
      const auto [was, now] = std::ranges::mismatch(before, after);
      ASSERT_NE(was, before.end()) << count;
      EXPECT_EQ(*now, "0") << count;
      EXPECT_EQ(said,
                "Отпада " + *was + ". Остават " + std::to_string(state.List1[kSurvivorsList].size()) + ".")
          << count;
    }
    // The break above also leaves the loop when a press changes nothing without ending the game;
    // this check tells that apart from the report, which disables Count.
    EXPECT_FALSE(state.Command1[kCountButton].enabled) << count;
  }
}

TEST(Announcement, FractionalCountIsRefusedAndNothingIsCounted) {
  // 3.5 once numbered three and counted four, reporting one survivor.
  WindowState state = EnteredWindow("3.5");
  EXPECT_FALSE(state.Command1[kCountButton].enabled);
  // EnteredWindow has already pressed Enter once, so this is a second refusal of the same text:
  // the message comes again on every try.
  EXPECT_EQ(Press(state, kEnterButton), "Броят трябва да е цяло число.");
  EXPECT_TRUE(state.List1[kSurvivorsList].empty());
}

TEST(Announcement, EnterAndClear) {
  constexpr Urgency kPolite = Urgency::kPolite;
  constexpr Urgency kAssertive = Urgency::kAssertive;
  // The rows fix which refusal wins. 2.5 is told the minimum, not that it must be whole, and
  // 3.5e4, which is 35000, is told the maximum. "2x" reads as 2 and is too small, while "abc" is
  // no number, although TextValue gives 0 for it just as for "0".
  const struct {
    const char* count;
    const char* said;
    Urgency urgency;
  } cases[] = {
      {"10", "В кръга има 10 участници.", kPolite},
      {"3", "В кръга има 3 участници.", kPolite},
      {"5.0", "В кръга има 5 участници.", kPolite},
      {"7.", "В кръга има 7 участници.", kPolite},
      {"1e1", "В кръга има 10 участници.", kPolite},
      {"3e4", "В кръга има 30000 участници.", kPolite},
      {"5.5", "Броят трябва да е цяло число.", kAssertive},
      {"3.5", "Броят трябва да е цяло число.", kAssertive},
      {"999.5", "Броят трябва да е цяло число.", kAssertive},
      {"3.5e4", "Броят трябва да е най-много 32767.", kAssertive},
      {"2.5", "Броят трябва да е поне 3.", kAssertive},
      {"2", "Броят трябва да е поне 3.", kAssertive},
      {"0", "Броят трябва да е поне 3.", kAssertive},
      {"-5", "Броят трябва да е поне 3.", kAssertive},
      {"2x", "Броят трябва да е поне 3.", kAssertive},
      {"abc", "Броят трябва да е число.", kAssertive},
      {"", "Броят трябва да е число.", kAssertive},
      {" ", "Броят трябва да е число.", kAssertive},
      {".", "Броят трябва да е число.", kAssertive},
      {"e5", "Броят трябва да е число.", kAssertive},
      {"1e9", "Броят трябва да е най-много 32767.", kAssertive},
      {"4e4", "Броят трябва да е най-много 32767.", kAssertive},
  };
  for (const auto& c : cases) {
    WindowState state = StartedWindow();
    const ClickOutcome cleared = Command1_Click(state, kClearButton);
    EXPECT_EQ(Announcement(cleared, state), "Кръгът е празен.");
    EXPECT_EQ(AnnouncementUrgency(cleared, state), kPolite);
    // Assigning the text directly passes by the box's limit of 3 characters, which lets longer
    // forms such as "999.5" reach Enter.
    state.Text2[kCountBox].text = c.count;
    const ClickOutcome entered = Command1_Click(state, kEnterButton);
    EXPECT_EQ(Announcement(entered, state), c.said) << "count " << c.count;
    EXPECT_EQ(AnnouncementUrgency(entered, state), c.urgency) << "count " << c.count;
  }
}

TEST(Announcement, OnlyAnEnterThatBuiltNothingIsARefusal) {
  // Clear also leaves the lists empty, and a Count press after a refused
  // Enter finds nothing: neither is a refused count.
  const struct {
    const char* count;
    std::int16_t button;
    bool refused;
  } cases[] = {
      {"10", kEnterButton, false}, {"3", kEnterButton, false},  {"2", kEnterButton, true},
      {"", kEnterButton, true},    {"abc", kEnterButton, true}, {"4e4", kEnterButton, true},
      {"10", kClearButton, false}, {"10", kCountButton, false}, {"2", kCountButton, false},
  };
  for (const auto& c : cases) {
    // No Clear comes first, so Enter and Clear act on a window that start-up has already filled
    // with the circle of 41.
    WindowState state = StartedWindow();
    state.Text2[kCountBox].text = c.count;
    // A Count row needs its own count entered first; otherwise the press would play the start-up
    // circle and the row's text would not matter.
    if (c.button == kCountButton) Command1_Click(state, kEnterButton);
    const ClickOutcome outcome = Command1_Click(state, c.button);
    EXPECT_EQ(CountRefused(outcome, state), c.refused) << c.count << " button " << c.button;
  }
}

TEST(Announcement, RefusedKeyTellsTheLimitOrTheLock) {
  WindowState state = StartedWindow();
  // A plain WindowState has maxLength 0, meaning no limit, so the 3 expected here comes from
  // Form_Load.
  EXPECT_EQ(RefusedKeyAnnouncement(state.Text2[kCountBox]), "Най-много 3 знака.");
  Command1_Click(state, kEnterButton);
  ASSERT_TRUE(state.Text2[kCountBox].locked);
  // The limit of 3 still stands, but the lock is what gets told while both apply.
  EXPECT_EQ(RefusedKeyAnnouncement(state.Text2[kCountBox]), "Броят е заключен до Чисти.");
  Command1_Click(state, kClearButton);
  EXPECT_EQ(RefusedKeyAnnouncement(state.Text2[kCountBox]), "Най-много 3 знака.");
  // The limit as the box holds it, not a fixed text.
  state.Text2[kCountBox].maxLength = 12;
  EXPECT_EQ(RefusedKeyAnnouncement(state.Text2[kCountBox]), "Най-много 12 знака.");
}

TEST(Announcement, EveryCountPressIsPolite) {
  // The eliminations and the report alike, to the end of a game.
  WindowState state = EnteredWindow("10");
  // Ten participants take nine presses: eight eliminations, then the report, which disables Count
  // and ends the loop.
  while (state.Command1[kCountButton].enabled) {
    const ClickOutcome outcome = Command1_Click(state, kCountButton);
    EXPECT_EQ(AnnouncementUrgency(outcome, state), Urgency::kPolite) << Announcement(outcome, state);
  }
}

// The index is signed and buttons run from 0 to 2, so one value past each end is tried; both must
// give the empty text.
TEST(Announcement, OtherIndexesSayNothing) {
  WindowState state = StartedWindow();
  EXPECT_EQ(Press(state, 3), "");
  EXPECT_EQ(Press(state, -1), "");
}

}  // namespace
}  // namespace josephus
