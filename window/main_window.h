#pragma once

#include <QMainWindow>

#include <QPalette>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/window_state.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStyle;

namespace Ui {
class MainWindow;
}

namespace josephus {

class Announcer;
class FocusStyle;
class ListView;

// The program's one window: the stored design's controls (main_window.ui)
// bound to a WindowState; after each click it shows the state again. The
// form's colours give way to the desktop's when it asks for high contrast.
class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  [[nodiscard]] const WindowState& state() const noexcept { return state_; }

 private:
  void Bind();
  void Click(std::int16_t index);
  void Present();
  void PresentText(std::size_t index);
  void CountBoxChanged(const QString& text);
  void FocusCountBox();
  void FollowContrast();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  WindowState state_;
  std::unique_ptr<Ui::MainWindow> ui_;
  FocusStyle* buttonStyle_ = nullptr;  // owned by the window
  FocusStyle* boxStyle_ = nullptr;     // owned by the window
  std::array<ListView*, 2> lists_{};
  std::array<QPlainTextEdit*, 2> textBoxes_{};
  std::array<std::string, 2> shownTexts_{};  // what each text box last displayed
  QLineEdit* countBox_ = nullptr;
  std::array<QPushButton*, kButtonCount> buttons_{};
  Announcer* announcer_ = nullptr;
  // The controls the form colours itself, with the colours it gives them.
  std::vector<std::pair<QWidget*, QPalette>> designColours_;
  bool highContrast_ = false;
};

}  // namespace josephus
