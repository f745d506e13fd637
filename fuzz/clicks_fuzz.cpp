// Feeds arbitrary clicks, including on disabled buttons and unknown indexes,
// and arbitrary count texts, including into a locked box, to the click
// handler. Every click must return and leave the survivors list equal to the
// live entries of the circle.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "circle/set_up.h"
#include "commands/command_click.h"
#include "model/conversions.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace josephus;
  WindowState state;
  Form_Load(state);
  std::size_t i = 0;
  while (i < size) {
    const std::uint8_t op = data[i++];
    if ((op & 3) == 3) {
      // Up to five characters: enough for 32767 participants.
      const std::size_t length = std::min<std::size_t>((op >> 2) % 6, size - i);
      state.Text2[kCountBox].text.assign(reinterpret_cast<const char*>(data + i), length);
      i += length;
      continue;
    }
    const auto index = static_cast<std::int16_t>(static_cast<std::int8_t>(op) >> 2);
    Command1_Click(state, index % 4 == 0 ? static_cast<std::int16_t>(op & 3) : index);

    const ListControl& circle = state.List1[kWorkingList];
    const ListControl& survivors = state.List1[kSurvivorsList];
    std::size_t live = 0;
    for (const std::string& entry : circle.entries()) {
      if (!IsLive(entry)) continue;
      Check(live < survivors.size() && survivors.text(live) == entry, "survivors list");
      ++live;
    }
    Check(live == survivors.size(), "survivors count");
    Check(state.Command1[kClearButton].enabled, "Clear enabled");
    if (state.Command1[kCountButton].enabled && !circle.empty()) {
      Check(live >= 1, "someone to count");
    }
  }
  return 0;
}
