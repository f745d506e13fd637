#include <QApplication>

#include <string_view>

#include "window/main_window.h"
#include "window/project_info.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const auto text = [](std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
  };
  QApplication::setApplicationName(text(josephus::project::kProgram));
  QApplication::setApplicationVersion(text(josephus::project::kVersion));
  QGuiApplication::setDesktopFileName(text(josephus::project::kAppId));
  josephus::MainWindow window;
  window.show();
  return QApplication::exec();
}
