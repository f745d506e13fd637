/*
 * Checks how the circle of participants is built, first at form load and then from a count in the
 * count box, and that a count step on a circle with nobody in it changes nothing. The set-up tests
 * take a fresh started window, write the count text into its state, call SetUpCircle directly and
 * inspect the lists, counters and controls it leaves. Everything lives in one WindowState value,
 * so a copy taken before a call, adjusted where a change is due, is the expected result after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "circle/count_step.h"
#include "game_driver.h"

namespace josephus {
namespace {

using testing::StartedWindow;

using testing::Numbers;

// The design's texts end every line with CR LF and hold no stray line feed.
TEST(Texts, EndEveryLineWithCrLf) {
  const auto lines = [](std::string_view text) {
    int count = 0;
    // The search resumes two characters on, past the pair just found, so no pair is counted twice.
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2))
      ++count;
    return count;
  };
  for (const auto& [text, expected] :
       {std::pair{texts::kProblemStatement, 9}, std::pair{texts::kAphorism, 3}}) {
    EXPECT_EQ(lines(text), expected);
    // Counting bare line feeds too is what rules out strays: with 9 pairs and 9 line feeds, each
    // line feed belongs to a pair.
    EXPECT_EQ(std::ranges::count(text, '\n'), expected);
    EXPECT_TRUE(text.ends_with("\r\n"));
  }
}

TEST(FormLoad, BuildsTheCircleOfFortyOne) {
  const WindowState state = StartedWindow();
  EXPECT_EQ(testing::Entries(state.List1[kWorkingList]), Numbers(1, 41));
  EXPECT_EQ(testing::Entries(state.List1[kSurvivorsList]), Numbers(1, 41));
  EXPECT_EQ(state.Total, 41.0);
  EXPECT_EQ(state.StepSize, 3);
  EXPECT_EQ(state.Position, 0);
  EXPECT_EQ(state.Remaining, 41);
  EXPECT_EQ(state.Text2[kCountBox].maxLength, 3);
  // The starting circle leaves the box open for typing, unlike a count SetUpCircle accepts, which
  // locks it.
  EXPECT_FALSE(state.Text2[kCountBox].locked);
  for (const Button& button : state.Command1) EXPECT_TRUE(button.enabled);
  EXPECT_EQ(state.Text1[kDescriptionBox].text, texts::kProblemStatement);
}

// A count as typed, the length of both lists it must give, numbered from 1, and the value of
// Remaining after set-up.
struct AcceptedCase {
  std::string count;
  int entries;
  int remaining;
};

TEST(SetUpCircle, NumbersTheParticipantsOfAnAcceptedCount) {
  // Any form of a whole number: its value decides, not how it is written.
  const AcceptedCase cases[] = {{"3", 3, 3},           {"41", 41, 41},
                                {"999", 999, 999},     {"1e1", 10, 10},
                                {" 12", 12, 12},       {"7x", 7, 7},
                                {"3e4", 30000, 30000}, {"5.0", 5, 5},
                                {"7.", 7, 7},          {"+4", 4, 4},
                                {"4.00", 4, 4},        {"1.5e1", 15, 15},
                                {"30e-1", 3, 3},       {"3.2767e4", 32767, 32767}};
  // Trailing text is dropped, so "7x" gives 7, and an exponent is applied, so "1.5e1" gives 15.
  // The largest case, 32767, is the top of a signed 16-bit integer.
  for (const auto& c : cases) {
    WindowState state = StartedWindow();
    Command1_Click(state, kCountButton);  // a game under way is thrown away
    // The Count press disabled Enter; set-up is tried from a state in which Enter could be
    // pressed.
    state.Command1[kEnterButton].enabled = true;
    // Written straight into the state, past the box's limit of three characters, so that longer
    // texts such as "3.2767e4" can be tried.
    state.Text2[kCountBox].text = c.count;
    SetUpCircle(state);
    EXPECT_EQ(testing::Entries(state.List1[kWorkingList]), Numbers(1, c.entries)) << c.count;
    EXPECT_EQ(testing::Entries(state.List1[kSurvivorsList]), Numbers(1, c.entries)) << c.count;
    EXPECT_EQ(state.Remaining, c.remaining) << c.count;
    EXPECT_EQ(state.Position, 0) << c.count;
    EXPECT_EQ(state.Total, TextValue(c.count)) << c.count;
    EXPECT_TRUE(state.Command1[kCountButton].enabled) << c.count;
    EXPECT_TRUE(state.Text2[kCountBox].locked) << c.count;
    // The text stays as typed: "1e1" is not rewritten as "10".
    EXPECT_EQ(state.Text2[kCountBox].text, c.count) << c.count;
  }
}

TEST(SetUpCircle, RefusesCountsBelowThreeFractionalCountsAndCountsTooLargeToNumber) {
  // A number of people is whole: 5.5 would number five participants and
  // count six, eliminating one too many. "&H10" is no number at all here.
  const std::pair<std::string, double> cases[] = {{"2", 2},
                                                  {"0", 0},
                                                  {"", 0},
                                                  {"abc", 0},
                                                  {"-5", -5},
                                                  {"2.9", 2.9},
                                                  {"4e4", 40000},
                                                  {"9e9", 9e9},
                                                  {"inf", 0},
                                                  {"1e5", 1e5},
                                                  {"3.5", 3.5},
                                                  {"4.5", 4.5},
                                                  {"5.5", 5.5},
                                                  {"3.4", 3.4},
                                                  {"999.5", 999.5},
                                                  {"1.25e1", 12.5},
                                                  {"3.00001", 3.00001},
                                                  {"-3.5", -3.5},
                                                  {"&H10", 0},
                                                  {"32767.5", 32767.5}};
  for (const auto& [count, total] : cases) {
    WindowState state = StartedWindow();
    state.Text2[kCountBox].text = count;
    // Copied after the count is typed and before set-up, so expected keeps Remaining at 41 from
    // the starting circle even though its lists are emptied.
    WindowState expected = state;
    SetUpCircle(state);
    // Both lists emptied, the count read, and Count disabled with nothing to
    // count; everything else as before.
    expected.List1[kWorkingList].clear();
    expected.List1[kSurvivorsList].clear();
    // Total takes the value read even when it is refused: 2.9 for "2.9", 0 for "abc".
    expected.Total = total;
    expected.Command1[kCountButton].enabled = false;
    EXPECT_EQ(state, expected) << '"' << count << '"';
  }
}

TEST(SetUpCircle, PressedAgainRebuildsTheSameFreshCircle) {
  WindowState state = StartedWindow();
  state.Text2[kCountBox].text = "7";
  SetUpCircle(state);
  const WindowState once = state;
  CountStep(state);
  CountStep(state);
  // The box is locked by now, yet its text is read again; the steps taken in between must leave no
  // trace.
  SetUpCircle(state);
  EXPECT_EQ(state, once);
  SetUpCircle(state);
  EXPECT_EQ(state, once);
}

TEST(CountStep, OnACircleWithNobodyInItEndsAtOnce) {
  // Count pressed straight after a refused Enter, and states no click can
  // reach: an empty circle with any count.
  for (const char* count : {"0", "", "2", "-5", "4e4", "9e9"}) {
    WindowState state = StartedWindow();
    state.Text2[kCountBox].text = count;
    SetUpCircle(state);
    // These counts are all refused, so the lists are empty while Remaining still says 41: the step
    // cannot rely on that counter to see that nobody is left.
    const WindowState before = state;
    CountStep(state);
    EXPECT_EQ(state, before) << count;
  }
  WindowState state = StartedWindow();
  // Here the list keeps its 41 rows, each holding the "0" of somebody eliminated, so testing for
  // an empty list would not be enough to end the step.
  for (std::size_t i = 0; i < 41; ++i) state.List1[kWorkingList].replace(i, "0");
  const WindowState before = state;
  CountStep(state);
  EXPECT_EQ(state, before);
}

}  // namespace
}  // namespace josephus
