#pragma once

class QWidget;

namespace Ui {
class MainWindow;
}

namespace josephus {

// Puts every caption and accessible name of the form's controls, and the
// window's title, in place from model/texts.h: the form holds none of them.
void ShowWindowTexts(QWidget& window, Ui::MainWindow& form);

}  // namespace josephus
