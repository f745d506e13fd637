#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "game_driver.h"

namespace josephus {
namespace {

using testing::EnteredWindow;
using testing::Game;
using testing::PlayToEnd;
using testing::Report;
using testing::StartedWindow;

// Straightforward model of the same game: people stand in a vector, every
// third one steps out, counting goes on after them.
struct Reference {
  std::vector<int> eliminated;
  std::vector<int> survivors;
};

Reference Simulate(int n) {
  Reference ref;
  std::vector<int> circle(static_cast<std::size_t>(n));
  std::iota(circle.begin(), circle.end(), 1);
  std::size_t at = 0;
  while (circle.size() > 2) {
    at = (at + 2) % circle.size();
    ref.eliminated.push_back(circle[at]);
    circle.erase(circle.begin() + static_cast<std::ptrdiff_t>(at));
    if (at == circle.size()) at = 0;
  }
  ref.survivors = std::move(circle);
  return ref;
}

TEST(Game, FortyOneFromStartUp) {
  WindowState state = StartedWindow();
  const Game game = PlayToEnd(state);
  EXPECT_EQ(game.eliminated, testing::kFortyOneEliminated);
  EXPECT_EQ(game.presses, 40);
  EXPECT_EQ(game.report, "Останалите номера в кръга са: \r\n16\r\n31\r\n");
  EXPECT_EQ(testing::Entries(state.List1[kSurvivorsList]), (std::vector<std::string>{"16", "31"}));
  EXPECT_FALSE(state.Command1[kCountButton].enabled);
  EXPECT_FALSE(state.Command1[kEnterButton].enabled);
}

TEST(Game, SurvivorsListAfterEachPressHoldsTheLiveEntries) {
  WindowState state = StartedWindow();
  Command1_Click(state, kCountButton);
  EXPECT_EQ(state.List1[kWorkingList].text(2), "0");
  EXPECT_EQ(state.List1[kSurvivorsList].size(), 40u);
  EXPECT_EQ(state.List1[kSurvivorsList].text(2), "4");
  EXPECT_EQ(state.Remaining, 40);
  for (int press = 2; press <= 39; ++press) {
    Command1_Click(state, kCountButton);
    ASSERT_EQ(testing::Entries(state.List1[kSurvivorsList]), testing::LiveEntries(state.List1[kWorkingList]));
    ASSERT_EQ(state.List1[kSurvivorsList].size(), static_cast<std::size_t>(41 - press));
  }
  EXPECT_EQ(testing::Entries(state.List1[kSurvivorsList]), (std::vector<std::string>{"16", "31"}));
}

// The last survivor by the classic recurrence J(1) = 0, J(n) = (J(n-1) + 3) mod n,
// and the whole game by the reference model, for every count the box takes.
TEST(Game, EveryWholeCountAgreesWithTheRecurrenceAndTheReferenceModel) {
  int j = 0;
  for (int n = 2; n <= 999; ++n) {
    j = (j + 3) % n;
    if (n < 3) continue;
    WindowState state = EnteredWindow(std::to_string(n));
    const Game game = PlayToEnd(state);
    const Reference ref = Simulate(n);
    ASSERT_EQ(game.eliminated, ref.eliminated) << n;
    ASSERT_EQ(game.report, Report(ref.survivors)) << n;
    ASSERT_EQ(game.presses, n - 1) << n;
    // Counting on, the survivor first after the last eliminated one would go
    // next; the other is the last one standing.
    const int last = game.eliminated.back();
    const int a = ref.survivors[0];
    const int b = ref.survivors[1];
    const int next = a > last ? a : (b > last ? b : a);
    ASSERT_EQ(next == a ? b : a, j + 1) << n;
  }
}

struct GameCase {
  std::string count;
  std::vector<int> eliminatedFirst;  // a prefix of the eliminations
  std::vector<int> survivors;
  int presses;
};

TEST(Game, KnownGames) {
  const GameCase cases[] = {
      {"3", {3}, {1, 2}, 2},
      {"4", {3, 2}, {1, 4}, 3},
      {"10", {3, 6, 9, 2, 7, 1, 8, 5}, {4, 10}, 9},
      {"1e1", {3, 6, 9, 2, 7, 1, 8, 5}, {4, 10}, 9},
      {"999", {3, 6, 9, 12, 15}, {223, 601}, 998},
      // Whole values in other forms play the same games.
      {"5.0", {3, 1, 5}, {2, 4}, 4},
      {"7.", {3, 6, 2, 7, 5}, {1, 4}, 6},
  };
  for (const auto& c : cases) {
    WindowState state = EnteredWindow(c.count);
    const Game game = PlayToEnd(state);
    ASSERT_GE(game.eliminated.size(), c.eliminatedFirst.size()) << c.count;
    EXPECT_TRUE(std::equal(c.eliminatedFirst.begin(), c.eliminatedFirst.end(), game.eliminated.begin()))
        << c.count;
    EXPECT_EQ(game.report, Report(c.survivors)) << c.count;
    EXPECT_EQ(game.presses, c.presses) << c.count;
  }
}

TEST(Game, SurvivorInTheFirstSlotIsReported) {
  for (int n : {3, 4, 6, 7}) {
    WindowState state = EnteredWindow(std::to_string(n));
    const Game game = PlayToEnd(state);
    EXPECT_NE(game.report.find("\r\n1\r\n"), std::string::npos) << n;
  }
}

TEST(Game, ThirtyThousandThroughExponentNotation) {
  WindowState state = EnteredWindow("3e4");
  ASSERT_EQ(state.List1[kWorkingList].size(), 30000u);
  const Game game = PlayToEnd(state);
  const Reference ref = Simulate(30000);
  EXPECT_EQ(game.eliminated, ref.eliminated);
  EXPECT_EQ(game.report, Report(ref.survivors));
}

}  // namespace
}  // namespace josephus
