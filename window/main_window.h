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
class QStyle;

namespace josephus {

namespace design {
struct Control;
}

class Announcer;
class ListView;

// The program's one window: the stored design's controls bound to a
// WindowState. Clicks go to the click handler; after each one the window
// shows the state again.
class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);

  [[nodiscard]] const WindowState& state() const noexcept { return state_; }

 private:
  // Builds the design's controls: each kind has its own maker below, and
  // Create only places what they make.
  void Create();
  QWidget* CreateControl(const design::Control& control);
  QWidget* CreateList(const design::Control& control);
  QWidget* CreateButton(const design::Control& control);
  QWidget* CreateCountBox(const design::Control& control);
  QWidget* CreateTextBox(const design::Control& control);
  QWidget* CreateLabel(const design::Control& control);
  void NameControls();

  void Click(std::int16_t index);
  void Present();
  void PresentLists(std::int16_t index, std::int16_t remainingBefore);
  void PresentText(std::size_t index);
  void CountBoxChanged(const QString& text);

  WindowState state_;
  QStyle* buttonStyle_ = nullptr;  // owned by the window
  std::array<ListView*, 2> lists_{};
  std::array<QPlainTextEdit*, 2> textBoxes_{};
  std::array<std::string, 2> shownTexts_{};  // what each text box last displayed
  QLineEdit* countBox_ = nullptr;
  std::array<QPushButton*, kButtonCount> buttons_{};
  std::array<QLabel*, 3> labels_{};
  Announcer* announcer_ = nullptr;
};

}  // namespace josephus
