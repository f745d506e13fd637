#include <QApplication>

#include "window/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("josephus"));
  QApplication::setApplicationVersion(QStringLiteral(JOSEPHUS_VERSION));
  josephus::MainWindow window;
  window.show();
  return QApplication::exec();
}
