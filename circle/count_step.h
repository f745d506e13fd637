#pragma once

#include "model/window_state.h"

namespace josephus {

// Count: counts three live participants from the first live one at or after
// Position, eliminates the third and rebuilds the survivors list. With fewer
// than three remaining it reports the survivors instead. On a circle with no
// live participant it does nothing.
void CountStep(WindowState& state);

// Writes the numbers still in the circle into the description box and
// disables Count.
void ReportSurvivors(WindowState& state);

}  // namespace josephus
