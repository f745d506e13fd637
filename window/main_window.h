#pragma once

#include <QWidget>

#include <array>
#include <string>
#include <vector>

#include "model/window_state.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace josephus {

class Announcer;
class ListBox;

// The program's one window: the stored design's controls bound to a
// WindowState. Clicks go to the click handler; after each one the window
// shows the state again.
class MainWindow final : public QWidget {
 public:
  explicit MainWindow(QWidget* parent = nullptr);

  [[nodiscard]] const WindowState& state() const noexcept { return state_; }

 private:
  void Create();
  void Click(std::int16_t index);
  void Present();
  void PresentText(QPlainTextEdit& box, const TextBox& text, std::string& shown);

  WindowState state_;
  std::array<ListBox*, 2> lists_{};
  std::array<QPlainTextEdit*, 2> textBoxes_{};
  std::array<std::string, 2> shownTexts_{};  // what each text box last displayed
  QLineEdit* countBox_ = nullptr;
  std::array<QPushButton*, kButtonCount> buttons_{};
  std::array<QLabel*, 3> labels_{};
  Announcer* announcer_ = nullptr;
  std::vector<std::string> circleBefore_;  // the working list before a Count click
};

}  // namespace josephus
