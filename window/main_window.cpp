#include "window/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

#include "circle/set_up.h"
#include "commands/announcement.h"
#include "commands/command_click.h"
#include "window/announcer.h"
#include "window/design.h"
#include "window/josephus_icon.xpm"
#include "window/line_edit_accessible.h"
#include "window/list_box.h"
#include "window/project_info.h"
#include "window/qt_text.h"

namespace josephus {
namespace {

QColor ToColor(design::Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

QRect Geometry(const design::Control& control) {
  return {design::Pixels(control.left), design::Pixels(control.top), design::Pixels(control.width),
          design::Pixels(control.height)};
}

// The text boxes keep CR LF line ends; the display wants one break per line.
QString DisplayText(std::string_view text) {
  return ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Painted by a style sheet so that the face is the design's colour itself in
// every widget style, not a style's tint of it.
QString ButtonStyle(design::Rgb rgb) {
  const QColor face = ToColor(rgb);
  return QStringLiteral(
             "QPushButton { background-color: %1; border: 1px solid #404040; border-radius: 2px; }"
             "QPushButton:pressed { background-color: %2; }"
             "QPushButton:focus { border: 2px dotted #000000; }"
             "QPushButton:disabled { color: #6a6a6a; border-color: #808080; }")
      .arg(face.name(), face.darker(120).name());
}

// The box's 0 means no limit; the widget's own largest limit stands for it.
int MaxLength(const CountBox& box) { return box.maxLength > 0 ? box.maxLength : 32767; }

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), announcer_(new Announcer(this)) {
  InstallLineEditAccessibility();
  Create();
  Form_Load(state_);
  Present();
}

void MainWindow::Create() {
  setWindowTitle(ToQString(project::kMakerAddress) + QLatin1Char(' ') + ToQString(texts::kCaptionTitle));
  setWindowIcon(QIcon(QPixmap(josephus_icon_xpm)));
  setFixedSize(design::Pixels(design::kClientWidth), design::Pixels(design::kClientHeight));
  QPalette windowPalette = palette();
  windowPalette.setColor(QPalette::Window, ToColor(design::kWindowBackColor));
  setPalette(windowPalette);
  setAutoFillBackground(true);
  QFont font(ToQString(design::kFontFamily), design::kFontPointSize);
  font.setStyleHint(QFont::Serif);
  setFont(font);

  std::vector<std::pair<int, QWidget*>> tabOrder;
  for (const design::Control& control : design::kControls) {
    const auto index = static_cast<std::size_t>(control.index);
    QWidget* widget = nullptr;
    switch (control.kind) {
      case design::Kind::ListBox: {
        lists_[index] = new ListBox(state_.List1[index], this);
        widget = lists_[index];
        break;
      }
      case design::Kind::PushButton: {
        auto* button = new QPushButton(ToQString(control.caption), this);
        button->setStyleSheet(ButtonStyle(*control.backColor));
        button->setAutoDefault(false);
        const auto buttonIndex = static_cast<std::int16_t>(control.index);
        connect(button, &QPushButton::clicked, this, [this, buttonIndex] { Click(buttonIndex); });
        buttons_[index] = button;
        widget = button;
        break;
      }
      case design::Kind::TextBox: {
        countBox_ = new QLineEdit(ToQString(state_.Text2[index].text), this);
        countBox_->setMaxLength(MaxLength(state_.Text2[index]));
        // Typing changes the state's count text and nothing else.
        connect(countBox_, &QLineEdit::textEdited, this,
                [this](const QString& text) { state_.Text2[kCountBox].text = text.toStdString(); });
        widget = countBox_;
        break;
      }
      case design::Kind::MultiLineTextBox: {
        auto* box = new QPlainTextEdit(this);
        box->setReadOnly(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box->setTabChangesFocus(true);
        // Read-only text still takes the keyboard, for reading and scrolling.
        box->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        PresentText(*box, state_.Text1[index], shownTexts_[index]);
        textBoxes_[index] = box;
        widget = box;
        break;
      }
      case design::Kind::Label: {
        auto* label = new QLabel(ToQString(control.caption), this);
        label->setAutoFillBackground(true);
        labels_[index] = label;
        widget = label;
        break;
      }
    }
    widget->setObjectName(QStringLiteral("%1_%2").arg(ToQString(control.array)).arg(control.index));
    widget->setGeometry(Geometry(control));
    if (control.backColor && control.kind != design::Kind::PushButton) {
      QPalette controlPalette = widget->palette();
      controlPalette.setColor(QPalette::Window, ToColor(*control.backColor));
      widget->setPalette(controlPalette);
    }
    if (!control.visible) {
      widget->setFocusPolicy(Qt::NoFocus);
      widget->hide();
    } else if (control.kind != design::Kind::Label) {
      tabOrder.emplace_back(control.tabIndex, widget);
    }
  }

  std::ranges::sort(tabOrder, {}, &std::pair<int, QWidget*>::first);
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
  if (!tabOrder.empty()) tabOrder.front().second->setFocus();

  // What a screen reader announces for each control.
  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setAccessibleName(buttons_[i]->text());
  countBox_->setAccessibleName(ToQString(texts::kCountPrompt));
  labels_[1]->setBuddy(countBox_);
  lists_[kSurvivorsList]->setAccessibleName(ToQString(texts::kNumberHeading));
  textBoxes_[kDescriptionBox]->setAccessibleName(ToQString(texts::kTitleLabel));
  for (QLabel* label : labels_) label->setAccessibleName(label->text());
}

void MainWindow::Click(std::int16_t index) {
  // A disabled button never gets here; the check keeps it so for any caller.
  const auto button = static_cast<std::size_t>(index);
  if (!state_.Command1[button].enabled) return;
  const bool hadFocus = buttons_[button]->hasFocus();
  if (index == kCountButton) {
    const auto circle = state_.List1[kWorkingList].entries();
    circleBefore_.assign(circle.begin(), circle.end());
  }
  Command1_Click(state_, index);
  // A button that disables itself would pass the focus on to the next control;
  // the report it has just written is where the user wants to be.
  if (hadFocus && !state_.Command1[button].enabled) {
    PresentText(*textBoxes_[kDescriptionBox], state_.Text1[kDescriptionBox], shownTexts_[kDescriptionBox]);
    textBoxes_[kDescriptionBox]->setFocus(Qt::OtherFocusReason);
  }
  Present();
  announcer_->Say(ToQString(Announcement(index, circleBefore_, state_)));
}

void MainWindow::PresentText(QPlainTextEdit& box, const TextBox& text, std::string& shown) {
  if (text.text == shown) return;
  shown = text.text;
  box.setPlainText(DisplayText(text.text));
}

void MainWindow::Present() {
  for (ListBox* list : lists_) list->refresh();
  for (std::size_t i = 0; i < textBoxes_.size(); ++i)
    PresentText(*textBoxes_[i], state_.Text1[i], shownTexts_[i]);

  const CountBox& count = state_.Text2[kCountBox];
  if (countBox_->text().toStdString() != count.text) countBox_->setText(ToQString(count.text));
  countBox_->setMaxLength(MaxLength(count));
  countBox_->setReadOnly(count.locked);

  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setEnabled(state_.Command1[i].enabled);
}

}  // namespace josephus
