/*
 * Constructs the application, names it, installs accessibility and translation before the window
 * exists, then runs the event loop, whose result becomes the exit code.
 */
#include <QApplication>

#include <optional>

#ifdef JOSEPHUS_OPEN_DISPLAY
#include "window/display.h"
#endif
#ifdef Q_OS_WASM
#include "window/web_page.h"
#endif

#include "window/accessibility/install.h"
#include "window/main_window.h"
#include "window/project_info.h"
#include "window/qt_text.h"
#include "window/qt_translation.h"

int main(int argc, char** argv) {
  // Starts empty so the display callback can construct it in place; declared before the window, it
  // is destroyed after it, as Qt widgets need.
  std::optional<QApplication> app;
#ifdef JOSEPHUS_OPEN_DISPLAY
  josephus::OpenDisplay([&] { app.emplace(argc, argv); });
#else
  app.emplace(argc, argv);
#endif
  if (!app) return 1;  // the display check ends the program itself where Qt fails
  using josephus::ToQString;
  QApplication::setApplicationName(ToQString(josephus::project::kProgram));
  QApplication::setApplicationVersion(ToQString(josephus::project::kVersion));
  QGuiApplication::setDesktopFileName(ToQString(josephus::project::kAppId));
  josephus::InstallAccessibility();
  josephus::LoadQtTranslation(*app);
#ifdef Q_OS_WASM
  josephus::PreparePage();
  josephus::MainWindow window;
  josephus::ShowInPage(window);
#else
  // Lives on main's stack until exec() returns, which by Qt's default follows the last window's
  // closing.
  josephus::MainWindow window;
  window.show();
#endif
  return QApplication::exec();
}
