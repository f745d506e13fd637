#include "circle/count_step.h"

#include <algorithm>
#include <cstdint>

#include "model/conversions.h"

namespace josephus {
namespace {

// Each elimination is the third participant counted.
constexpr int kCountTo = 3;

void RebuildSurvivors(WindowState& state, std::int32_t modulus) {
  const ListControl& circle = state.List1[kWorkingList];
  ListControl& survivors = state.List1[kSurvivorsList];
  survivors.clear();
  for (std::int32_t slot = 0; slot < modulus; ++slot) {
    const std::string_view entry = circle.text(static_cast<std::size_t>(slot));
    if (IsLive(entry)) survivors.append(entry);
  }
}

// The row of `number` in the survivors list, which holds the live entries in
// circle order, so in ascending order, as set-up and every step leave it.
SurvivorRow RowOf(const ListControl& survivors, std::int32_t number) {
  const auto& entries = survivors.entries();
  const auto below = [number](const std::string& entry) { return TextValue(entry) < number; };
  return SurvivorRow{
      static_cast<std::size_t>(std::ranges::partition_point(entries, below) - entries.begin())};
}

// Writes the numbers still in the circle into the description box, one per
// line under the header, and disables Count: the game is over.
void ReportSurvivors(WindowState& state) {
  std::string& report = state.Text1[kDescriptionBox].text;
  report.assign(texts::kReportHeader);
  for (const std::string& entry : state.List1[kWorkingList].entries()) {
    if (IsLive(entry)) {
      report += entry;
      report += texts::kLineEnd;
    }
  }
  state.Command1[kCountButton].enabled = false;
}

}  // namespace

CountOutcome CountStep(WindowState& state, SurvivorsWatcher* watcher) {
  if (state.Remaining < state.StepSize) {
    ReportSurvivors(state);
    return Report{};
  }
  const std::int32_t modulus = ToInteger16(state.Total).value_or(0);
  if (modulus <= 0) return {};
  const ListControl& circle = state.List1[kWorkingList];
  auto live = [&circle](std::int32_t slot) { return IsLive(circle.text(static_cast<std::size_t>(slot))); };

  // p + 1 mod the circle's size, for p already inside it.
  auto next = [modulus](std::int32_t slot) { return slot + 1 == modulus ? 0 : slot + 1; };

  std::int32_t p = state.Position % modulus;
  // One full turn without a live participant means there is nobody to count.
  for (std::int32_t passed = 0; !live(p); p = next(p)) {
    if (++passed == modulus) return {};
  }
  state.Position = p;

  for (int counted = 1; counted < kCountTo;) {
    p = next(p);
    if (live(p)) ++counted;
  }
  state.Position = p;
  state.List1[kWorkingList].replace(static_cast<std::size_t>(p), IntegerText(0));
  --state.Remaining;
  // Set-up numbers the participant in slot j as j + 1.
  const std::int32_t number = p + 1;
  const Elimination elimination{
      .slot = Slot{p}, .number = number, .row = RowOf(state.List1[kSurvivorsList], number)};
  if (watcher != nullptr) watcher->removing(elimination);
  RebuildSurvivors(state, modulus);
  if (watcher != nullptr) watcher->removed();
  return elimination;
}

}  // namespace josephus
