/*
 * Checks what a press returns and what it tells a watcher while it is still under way. A recorder
 * bound to the window's state goes into the click handler, copies the survivors list at each
 * callback, and is then compared with snapshots taken around the press. The expected slot, number
 * and row are worked out from those snapshots, not from the outcome under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "game_driver.h"

namespace josephus {
namespace {

using testing::EnteredWindow;
using testing::Entries;
using testing::StartedWindow;

// Writes down each call a press makes, with the survivors list as it reads
// at that moment.
class Recorder final : public SurvivorsWatcher {
 public:
  explicit Recorder(const WindowState& state) : state_(state) {}

  // The list is copied here, since by the time the test looks at it the row is gone.
  void removing(const Elimination& elimination) override {
    calls.push_back("removing " + std::to_string(elimination.number));
    listAtRemoving = Entries(state_.List1[kSurvivorsList]);
  }
  void removed() override {
    calls.emplace_back("removed");
    listAtRemoved = Entries(state_.List1[kSurvivorsList]);
  }

  // Calls are kept in order and repeats are kept too, so comparing the whole vector proves both
  // the sequence and that each came once.
  std::vector<std::string> calls;
  std::vector<std::string> listAtRemoving;
  std::vector<std::string> listAtRemoved;

 private:
  // A reference, so the callbacks see the list as it changes during the press; the state must
  // outlive the recorder.
  const WindowState& state_;
};

// Each press's outcome against the lists before and after it, over whole
// games: the slot that turned to "0", its number, and the row the number
// held in the survivors list; the watcher sees the list whole before and
// changed after, once each.
TEST(CountOutcome, SaysWhatEachPressDid) {
  for (const char* count : {"3", "4", "10", "41", "100", "5.0", "7.", "2e2"}) {
    WindowState state = EnteredWindow(count);
    int eliminations = 0;
    while (state.Command1[kCountButton].enabled) {
      const std::vector<std::string> circleBefore = Entries(state.List1[kWorkingList]);
      const std::vector<std::string> survivorsBefore = Entries(state.List1[kSurvivorsList]);
      // A new recorder for each press, so its calls belong to that press alone.
      Recorder recorder(state);
      const ClickOutcome outcome = Command1_Click(state, kCountButton, &recorder);
      ASSERT_EQ(outcome.button, kCountButton);
      const std::vector<std::string> circleAfter = Entries(state.List1[kWorkingList]);
      // An unchanged circle marks the report press, which must not call the watcher.
      if (circleBefore == circleAfter) {
        EXPECT_TRUE(std::holds_alternative<Report>(outcome.count)) << count;
        EXPECT_TRUE(recorder.calls.empty()) << count;
        break;
      }
      ++eliminations;
      const auto* elimination = std::get_if<Elimination>(&outcome.count);
      ASSERT_NE(elimination, nullptr) << count;
      // Points into the copy made before the press, so it still reads the number and not the "0"
      // that replaced it.
      const auto changed = std::ranges::mismatch(circleBefore, circleAfter).in1;
      const auto slot = changed - circleBefore.begin();
      EXPECT_EQ(elimination->slot.index, slot) << count;
      EXPECT_EQ(std::to_string(elimination->number), *changed) << count;
      // Slot and row drift apart as rows leave the survivors list. In a circle of 10 the second
      // press drops 6: slot 5 in the circle, but row 4, since 3 has already left.
      const auto row = std::ranges::find(survivorsBefore, *changed) - survivorsBefore.begin();
      EXPECT_EQ(static_cast<std::ptrdiff_t>(elimination->row.index), row) << count;
      EXPECT_EQ(recorder.calls, (std::vector<std::string>{"removing " + *changed, "removed"})) << count;
      EXPECT_EQ(recorder.listAtRemoving, survivorsBefore) << count;
      EXPECT_EQ(recorder.listAtRemoved, Entries(state.List1[kSurvivorsList])) << count;
    }
    // Without this, a game that reported on its first press would pass with no elimination
    // checked.
    EXPECT_GT(eliminations, 0) << count;
    EXPECT_FALSE(state.Command1[kCountButton].enabled) << count;
  }
}

TEST(CountOutcome, NothingOnACircleWithNobodyInIt) {
  WindowState state = StartedWindow();
  Command1_Click(state, kClearButton);
  state.Text2[kCountBox].text = "2";
  Command1_Click(state, kEnterButton);
  state.Command1[kCountButton].enabled = true;  // as straight after start-up
  Recorder recorder(state);
  const ClickOutcome outcome = Command1_Click(state, kCountButton, &recorder);
  // An empty circle gives neither an elimination nor a report.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(outcome.count));
  EXPECT_TRUE(recorder.calls.empty());
}

TEST(CountOutcome, OtherButtonsCountNothing) {
  // The braces make 3 and -1 the same type as the button constants; a list of mixed types would
  // not compile here.
  for (const std::int16_t button : {kClearButton, kEnterButton, std::int16_t{3}, std::int16_t{-1}}) {
    WindowState state = StartedWindow();
    Recorder recorder(state);
    const ClickOutcome outcome = Command1_Click(state, button, &recorder);
    // The index comes back as given, even when no button has it.
    EXPECT_EQ(outcome.button, button);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(outcome.count)) << button;
    EXPECT_TRUE(recorder.calls.empty()) << button;
  }
}

}  // namespace
}  // namespace josephus
