#include "commands/command_click.h"

#include "circle/count_step.h"
#include "circle/set_up.h"

namespace josephus {
namespace {

// Empties both lists and the count box for a new count and disables Count;
// the numbers stay for the next Enter to overwrite.
void ClearCircle(WindowState& state) {
  state.Command1[kCountButton].enabled = false;
  state.List1[kWorkingList].clear();
  state.List1[kSurvivorsList].clear();
  state.Text2[kCountBox].text.clear();
  // SetUpCircle locked the box when it accepted the last count.
  state.Text2[kCountBox].locked = false;
}

}  // namespace

ClickOutcome Command1_Click(WindowState& state, std::int16_t index, SurvivorsWatcher* watcher) {
  ClickOutcome outcome{.button = index, .count = {}};
  switch (index) {
    case kCountButton:
      outcome.count = CountStep(state, watcher);
      // Once counting has begun the circle cannot be rebuilt until Clear.
      state.Command1[kEnterButton].enabled = false;
      break;
    case kClearButton:
      // ClearCircle leaves the report and the Enter button alone, so both are reset here.
      ClearCircle(state);
      state.Text1[kDescriptionBox].text.clear();
      state.Command1[kEnterButton].enabled = true;
      break;
    case kEnterButton:
      SetUpCircle(state);
      break;
    default:
      break;
  }
  return outcome;
}

}  // namespace josephus
