#include "window/qt_translation.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace josephus {

bool LoadQtTranslation(QCoreApplication& application) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral(":/translations/qtbase_bg.qm"))) return false;
  // The application owns it from here and keeps it as long as it lives.
  translator->setParent(&application);
  return QCoreApplication::installTranslator(translator.release());
}

}  // namespace josephus
