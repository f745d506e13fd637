// Figures for the counting step and whole games at the sizes the count box
// can reach: 999 typed plainly, 30000 through exponent notation.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "circle/count_step.h"
#include "circle/set_up.h"
#include "commands/announcement.h"
#include "commands/command_click.h"

namespace {

using namespace josephus;

WindowState Entered(const std::string& count) {
  WindowState state;
  Form_Load(state);
  state.Text2[kCountBox].text = count;
  SetUpCircle(state);
  return state;
}

// One press in the middle of a game, when half the circle has gone.
void BM_CountStep(benchmark::State& bench) {
  const auto n = static_cast<int>(bench.range(0));
  WindowState half = Entered(std::to_string(n));
  for (int i = 0; i < n / 2; ++i) CountStep(half);
  WindowState state = half;
  int presses = 0;
  for (auto _ : bench) {
    CountStep(state);
    benchmark::DoNotOptimize(state.Position);
    if (++presses == n / 4) {
      bench.PauseTiming();
      state = half;
      presses = 0;
      bench.ResumeTiming();
    }
  }
  bench.counters["slots"] = n;
}
BENCHMARK(BM_CountStep)->Arg(999)->Arg(30000)->Unit(benchmark::kMicrosecond);

// What a press in the middle of a game adds for a screen reader: the
// sentence made from what the step did.
void BM_CountAnnouncement(benchmark::State& bench) {
  const auto n = static_cast<int>(bench.range(0));
  WindowState before = Entered(std::to_string(n));
  for (int i = 0; i < n / 2; ++i) CountStep(before);
  WindowState after = before;
  const ClickOutcome click = Command1_Click(after, kCountButton);
  for (auto _ : bench) {
    const std::string said = Announcement(click, after);
    benchmark::DoNotOptimize(said.data());
  }
}
BENCHMARK(BM_CountAnnouncement)->Arg(999)->Arg(30000)->Unit(benchmark::kMicrosecond);

void BM_WholeGame(benchmark::State& bench) {
  const std::string count = bench.range(0) == 30000 ? "3e4" : std::to_string(bench.range(0));
  for (auto _ : bench) {
    bench.PauseTiming();
    WindowState state = Entered(count);
    bench.ResumeTiming();
    while (state.Command1[kCountButton].enabled) Command1_Click(state, kCountButton);
    benchmark::DoNotOptimize(state.Text1[kDescriptionBox].text.data());
  }
}
BENCHMARK(BM_WholeGame)->Arg(999)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_SetUpCircle(benchmark::State& bench) {
  const std::string count = bench.range(0) == 30000 ? "3e4" : std::to_string(bench.range(0));
  WindowState state = Entered(count);
  for (auto _ : bench) {
    SetUpCircle(state);
    benchmark::DoNotOptimize(state.List1[kWorkingList].entries().data());
  }
}
BENCHMARK(BM_SetUpCircle)->Arg(999)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
