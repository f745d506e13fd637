#include <QGuiApplication>

#include <optional>

#include "window/display.h"

// Whether the program's window could open here: the program's own opening of
// the display, without the window, small enough to build in seconds before
// the program is (scripts/run.sh asks it).
int main(int argc, char** argv) {
  std::optional<QGuiApplication> app;
  josephus::OpenDisplay([&] { app.emplace(argc, argv); });
  return 0;
}
