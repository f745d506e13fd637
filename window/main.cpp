#include <QApplication>

#include "window/main_window.h"
#include "window/project_info.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(josephus::project::kProgram.data(),
                                                     static_cast<qsizetype>(josephus::project::kProgram.size())));
  QApplication::setApplicationVersion(QString::fromUtf8(josephus::project::kVersion.data(),
                                                        static_cast<qsizetype>(josephus::project::kVersion.size())));
  QGuiApplication::setDesktopFileName(QString::fromUtf8(josephus::project::kAppId.data(),
                                                        static_cast<qsizetype>(josephus::project::kAppId.size())));
  josephus::MainWindow window;
  window.show();
  return QApplication::exec();
}
