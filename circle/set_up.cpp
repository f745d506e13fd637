#include "circle/set_up.h"

#include <cstdint>
#include <optional>

#include "model/conversions.h"

namespace josephus {
namespace {

constexpr int kCountBoxLimit = 3;
constexpr std::int16_t kStepSize = 3;

void AppendParticipant(WindowState& state, std::int32_t number) {
  const std::string text = IntegerText(number);
  state.List1[kWorkingList].append(text);
  state.List1[kSurvivorsList].append(text);
}

}  // namespace

void Form_Load(WindowState& state) {
  state.Text2[kCountBox].maxLength = kCountBoxLimit;
  state.StepSize = kStepSize;
  state.Total = TextValue(state.Text2[kCountBox].text);
  state.Position = 0;
  // The design always holds a count that fits; an unnumberable one would
  // simply leave the circle empty.
  const std::int16_t count = ToInteger16(state.Total).value_or(0);
  state.Remaining = count;
  for (std::int32_t i = 1; i <= count; ++i) AppendParticipant(state, i);
}

void SetUpCircle(WindowState& state) {
  state.List1[kWorkingList].clear();
  state.List1[kSurvivorsList].clear();
  state.StepSize = kStepSize;
  state.Total = TextValue(state.Text2[kCountBox].text);
  const std::optional<std::int16_t> count = ToInteger16(state.Total);
  // A number of people is whole: 5.5 would number five and count six. Only
  // the value counts, so "5.0", "7." and "1e1" are whole.
  if (state.Total < state.StepSize || !count || *count != state.Total) {
    state.Command1[kCountButton].enabled = false;
    return;
  }
  state.Position = 0;
  state.Remaining = *count;
  for (std::int32_t i = 1; i <= *count; ++i) AppendParticipant(state, i);
  state.Command1[kCountButton].enabled = true;
  state.Text2[kCountBox].locked = true;
}

}  // namespace josephus
