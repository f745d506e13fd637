#pragma once

class QCoreApplication;

namespace josephus {

// Qt's own texts (the text boxes' context menus, for one) in the window's
// language, whatever the desktop's: the translation is built into the
// program, so no installed file is needed on any system. False if it could
// not be loaded.
bool LoadQtTranslation(QCoreApplication& application);

}  // namespace josephus
