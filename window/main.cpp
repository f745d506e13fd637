#include <QApplication>

#include "window/main_window.h"
#include "window/project_info.h"
#include "window/qt_text.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  using josephus::ToQString;
  QApplication::setApplicationName(ToQString(josephus::project::kProgram));
  QApplication::setApplicationVersion(ToQString(josephus::project::kVersion));
  QGuiApplication::setDesktopFileName(ToQString(josephus::project::kAppId));
  josephus::MainWindow window;
  window.show();
  return QApplication::exec();
}
