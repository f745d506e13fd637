#pragma once

#include <functional>

namespace josephus {

// Runs `open`, which makes the application object and so lets Qt pick its
// platform and reach its display. Where Qt gives up (and would abort), where
// the display does not answer within a few seconds, or where it has no
// screen the window can be painted on, this prints one line saying why and
// ends the program with status 1. Otherwise what Qt said meanwhile is passed
// on to the console and this returns.
void OpenDisplay(const std::function<void()>& open);

}  // namespace josephus
