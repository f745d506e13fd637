#include <QApplication>

#include <cstdio>
#include <span>

#ifdef JOSEPHUS_DISPLAY_CHECK
#include "window/display_check.h"
#endif

#include "model/texts.h"
#include "window/accessibility/install.h"
#include "window/main_window.h"
#include "window/project_info.h"
#include "window/qt_text.h"
#include "window/qt_translation.h"

int main(int argc, char* argv[]) {
#ifdef JOSEPHUS_DISPLAY_CHECK
  const josephus::DisplayCheck display(std::span(argv, static_cast<std::size_t>(argc)));
  if (const auto& missing = display.missing()) {
    // One plain line on the console, in the window's language and in English.
    using josephus::project::kProgram;
    using josephus::texts::kNoDisplay;
    std::fprintf(stderr,
                 "%.*s: %.*s / cannot open the window: %s; start it in a desktop session or under xvfb-run\n",
                 static_cast<int>(kProgram.size()), kProgram.data(), static_cast<int>(kNoDisplay.size()),
                 kNoDisplay.data(), missing->c_str());
    return 1;
  }
#endif
  QApplication app(argc, argv);
  using josephus::ToQString;
  QApplication::setApplicationName(ToQString(josephus::project::kProgram));
  QApplication::setApplicationVersion(ToQString(josephus::project::kVersion));
  QGuiApplication::setDesktopFileName(ToQString(josephus::project::kAppId));
  josephus::InstallAccessibility();
  josephus::LoadQtTranslation(app);
  josephus::MainWindow window;
  window.show();
  return QApplication::exec();
}
