#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>

#include "model/window_state.h"

namespace josephus {

// A slot of the working list, counted from 0.
struct Slot {
  std::int32_t index = 0;
  friend bool operator==(const Slot&, const Slot&) = default;
};

// A row of the survivors list, counted from 0.
struct SurvivorRow {
  std::size_t index = 0;
  friend bool operator==(const SurvivorRow&, const SurvivorRow&) = default;
};

// A Count press took one participant out of the circle.
struct Elimination {
  Slot slot;                // now "0" in the working list
  std::int32_t number = 0;  // the participant's number
  SurvivorRow row;          // where the number stood in the survivors list
  friend bool operator==(const Elimination&, const Elimination&) = default;
};

// A Count press found fewer than three remaining and wrote the report.
struct Report {
  friend bool operator==(const Report&, const Report&) = default;
};

// What a Count press did: nothing (a circle with nobody in it), an
// elimination or the report.
using CountOutcome = std::variant<std::monostate, Elimination, Report>;

// Told by a Count press just before and just after it takes a number out of
// the survivors list, so that a view reading the list in place never sees it
// half changed.
class SurvivorsWatcher {
 public:
  virtual void removing(const Elimination& elimination) = 0;  // the list still holds it
  virtual void removed() = 0;

 protected:
  SurvivorsWatcher() = default;
  SurvivorsWatcher(const SurvivorsWatcher&) = default;
  SurvivorsWatcher& operator=(const SurvivorsWatcher&) = default;
  ~SurvivorsWatcher() = default;
};

// Count: counts three live participants from the first live one at or after
// Position, eliminates the third and rebuilds the survivors list. With fewer
// than three remaining it reports the survivors instead. On a circle with no
// live participant it does nothing.
CountOutcome CountStep(WindowState& state, SurvivorsWatcher* watcher = nullptr);

}  // namespace josephus
