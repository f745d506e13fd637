#pragma once

// Drives the core the way the window does: only enabled buttons are clicked.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "circle/set_up.h"
#include "commands/command_click.h"
#include "model/conversions.h"
#include "model/window_state.h"

namespace josephus::testing {

// The eliminations of the classic circle of 41 at step 3, in order, as published.
inline const std::vector<int> kFortyOneEliminated = {3,  6,  9,  12, 15, 18, 21, 24, 27, 30, 33, 36, 39,
                                                     1,  5,  10, 14, 19, 23, 28, 32, 37, 41, 7,  13, 20,
                                                     26, 34, 40, 8,  17, 29, 38, 11, 25, 2,  22, 4,  35};

// "from" to "to" as list entries.
inline std::vector<std::string> Numbers(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
  return out;
}

inline WindowState StartedWindow() {
  WindowState state;
  Form_Load(state);
  return state;
}

// Start-up, Clear, the count typed, Enter.
inline WindowState EnteredWindow(std::string_view count) {
  WindowState state = StartedWindow();
  Command1_Click(state, kClearButton);
  state.Text2[kCountBox].text = count;
  Command1_Click(state, kEnterButton);
  return state;
}

struct Game {
  std::vector<int> eliminated;  // participant numbers, in order
  std::string report;
  int presses = 0;
};

// Presses Count until the window disables it.
inline Game PlayToEnd(WindowState& state, int maxPresses = 40000) {
  Game game;
  while (state.Command1[kCountButton].enabled && game.presses < maxPresses) {
    const auto before = state.Remaining;
    Command1_Click(state, kCountButton);
    ++game.presses;
    if (state.Remaining != before) game.eliminated.push_back(state.Position + 1);
  }
  game.report = state.Text1[kDescriptionBox].text;
  return game;
}

inline std::vector<std::string> Entries(const ListControl& list) {
  return {list.entries().begin(), list.entries().end()};
}

inline std::vector<std::string> LiveEntries(const ListControl& list) {
  std::vector<std::string> live;
  for (const auto& entry : list.entries()) {
    if (IsLive(entry)) live.push_back(entry);
  }
  return live;
}

inline std::string Report(const std::vector<int>& survivors) {
  std::string text = "Останалите номера в кръга са: \r\n";
  for (int n : survivors) text += std::to_string(n) + "\r\n";
  return text;
}

}  // namespace josephus::testing
