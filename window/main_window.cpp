#include "window/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <vector>

#include "circle/set_up.h"
#include "commands/announcement.h"
#include "commands/command_click.h"
#include "model/conversions.h"
#include "window/announcer.h"
#include "window/design.h"
#include "window/josephus_icon.xpm"
#include "window/list_view.h"
#include "window/project_info.h"
#include "window/push_button.h"
#include "window/qt_text.h"
#include "window/whole_characters.h"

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

// The box's 0 means no limit; the widget's own largest limit stands for it.
int MaxLength(const CountBox& box) { return box.maxLength > 0 ? box.maxLength : 32767; }

void SetBackColor(QWidget& widget, QPalette::ColorRole role, design::Rgb rgb) {
  QPalette palette = widget.palette();
  palette.setColor(role, ToColor(rgb));
  widget.setPalette(palette);
}

// Relative luminance and contrast ratio as the web's accessibility guidelines
// define them, so that "readable" is a number.
double Luminance(const QColor& color) {
  const auto linear = [](float channel) {
    return channel <= 0.04045F ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double Contrast(const QColor& one, const QColor& other) {
  const auto [dark, light] = std::minmax({Luminance(one), Luminance(other)});
  return (light + 0.05) / (dark + 0.05);
}

// A disabled caption is grey: the lightest grey that still reads on the face,
// so that it stands apart from the enabled black yet can be read.
QColor DisabledTextColor(const QColor& face) {
  constexpr double kReadable = 3.2;  // 3:1 is the least for inactive text, with a margin
  for (int grey = 0x80; grey > 0; --grey) {
    if (Contrast(QColor(grey, grey, grey), face) >= kReadable) return {grey, grey, grey};
  }
  return Qt::black;
}

// A control whose face the design colours gets black text on it, whatever the
// desktop's palette: the desktop's text colour is chosen for the desktop's own
// faces and may be near white.
void SetFixedColors(QWidget& widget, QPalette::ColorRole backRole, design::Rgb rgb) {
  const QPalette::ColorRole textRole =
      backRole == QPalette::Button ? QPalette::ButtonText : QPalette::WindowText;
  const QColor back = ToColor(rgb);
  QPalette palette = widget.palette();
  palette.setColor(backRole, back);
  palette.setColor(textRole, Qt::black);
  palette.setColor(QPalette::Disabled, textRole, DisabledTextColor(back));
  // A disabled caption is engraved: drawn once more in the light colour, one
  // pixel down and right. White, as on a light desktop, keeps it engraved and
  // not smudged on any desktop.
  palette.setColor(QPalette::Disabled, QPalette::Light, Qt::white);
  widget.setPalette(palette);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), announcer_(new Announcer(this)) {
  Create();
  Form_Load(state_);
  for (ListView* list : lists_) list->reload();
  Present();
}

void MainWindow::Create() {
  setWindowTitle(ToQString(project::kMakerAddress) + QLatin1Char(' ') + ToQString(texts::kCaptionTitle));
  setWindowIcon(QIcon(QPixmap(josephus_icon_xpm)));
  setFixedSize(design::Pixels(design::kClientWidth), design::Pixels(design::kClientHeight));
  SetBackColor(*this, QPalette::Window, design::kWindowBackColor);
  setAutoFillBackground(true);
  QFont font(ToQString(design::kFontFamily), design::kFontPointSize);
  font.setStyleHint(QFont::Serif);
  setFont(font);

  // The classic style paints a button's face in the palette's button colour
  // itself, focused or not, and shows focus with a dotted rectangle.
  buttonStyle_ = QStyleFactory::create(QStringLiteral("Windows"));
  if (buttonStyle_ != nullptr) buttonStyle_->setParent(this);

  std::vector<std::pair<int, QWidget*>> tabOrder;
  for (const design::Control& control : design::kControls) {
    QWidget* widget = CreateControl(control);
    widget->setObjectName(QStringLiteral("%1_%2").arg(ToQString(control.array)).arg(control.index));
    widget->setGeometry(Geometry(control));
    if (control.backColor) {
      const bool button = control.kind == design::Kind::PushButton;
      SetFixedColors(*widget, button ? QPalette::Button : QPalette::Window, *control.backColor);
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
  NameControls();
}

QWidget* MainWindow::CreateControl(const design::Control& control) {
  switch (control.kind) {
    case design::Kind::ListBox:
      return CreateList(control);
    case design::Kind::PushButton:
      return CreateButton(control);
    case design::Kind::TextBox:
      return CreateCountBox(control);
    case design::Kind::MultiLineTextBox:
      return CreateTextBox(control);
    case design::Kind::Label:
      return CreateLabel(control);
  }
  return nullptr;  // not reached: every kind is handled above
}

QWidget* MainWindow::CreateList(const design::Control& control) {
  const auto index = static_cast<std::size_t>(control.index);
  lists_[index] = new ListView(state_.List1[index], this);
  return lists_[index];
}

QWidget* MainWindow::CreateButton(const design::Control& control) {
  auto* button = new PushButton(ToQString(control.caption), this);
  button->setStyle(buttonStyle_);
  button->setAutoDefault(false);
  const auto index = static_cast<std::int16_t>(control.index);
  connect(button, &QPushButton::clicked, this, [this, index] { Click(index); });
  buttons_[static_cast<std::size_t>(index)] = button;
  return button;
}

QWidget* MainWindow::CreateCountBox(const design::Control& control) {
  const CountBox& count = state_.Text2[static_cast<std::size_t>(control.index)];
  countBox_ = new QLineEdit(ToQString(count.text), this);
  countBox_->setMaxLength(MaxLength(count));
  countBox_->setValidator(new WholeCharacters(countBox_));
  // Every change of the text, typed or set through assistive technology,
  // passes here: the widget has already applied the length limit.
  connect(countBox_, &QLineEdit::textChanged, this, &MainWindow::CountBoxChanged);
  return countBox_;
}

QWidget* MainWindow::CreateTextBox(const design::Control& control) {
  const auto index = static_cast<std::size_t>(control.index);
  auto* box = new QPlainTextEdit(this);
  box->setReadOnly(true);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box->setTabChangesFocus(true);
  // Read-only text still takes the keyboard, for reading and scrolling.
  box->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  textBoxes_[index] = box;
  PresentText(index);
  return box;
}

QWidget* MainWindow::CreateLabel(const design::Control& control) {
  auto* label = new QLabel(ToQString(control.caption), this);
  label->setAutoFillBackground(true);
  labels_[static_cast<std::size_t>(control.index)] = label;
  return label;
}

// What a screen reader announces for each control.
void MainWindow::NameControls() {
  for (QPushButton* button : buttons_) button->setAccessibleName(button->text());
  countBox_->setAccessibleName(ToQString(texts::kCountPrompt));
  labels_[1]->setBuddy(countBox_);
  lists_[kSurvivorsList]->setAccessibleName(ToQString(texts::kNumberHeading));
  textBoxes_[kDescriptionBox]->setAccessibleName(ToQString(texts::kTitleLabel));
  for (QLabel* label : labels_) label->setAccessibleName(label->text());
}

void MainWindow::Click(std::int16_t index) {
  // A disabled button never gets here; the check keeps it so for any caller.
  const auto button = static_cast<std::size_t>(index);
  if (button >= kButtonCount || !state_.Command1[button].enabled) return;
  const bool hadFocus = buttons_[button]->hasFocus();
  const std::int16_t remainingBefore = state_.Remaining;
  Command1_Click(state_, index);
  // A button that disables itself would pass the focus on to the next control;
  // the report it has just written is where the user wants to be.
  if (hadFocus && !state_.Command1[button].enabled) {
    PresentText(kDescriptionBox);
    textBoxes_[kDescriptionBox]->setFocus(Qt::OtherFocusReason);
  }
  PresentLists(index, remainingBefore);
  Present();
  announcer_->Say(ToQString(Announcement(index, remainingBefore, state_)));
}

void MainWindow::PresentText(std::size_t index) {
  const std::string& text = state_.Text1[index].text;
  if (text == shownTexts_[index]) return;
  shownTexts_[index] = text;
  textBoxes_[index]->setPlainText(DisplayText(text));
}

// A locked box is read-only: neither typing nor assistive technology changes
// it, so whatever it shows is the count.
void MainWindow::CountBoxChanged(const QString& text) { state_.Text2[kCountBox].text = text.toStdString(); }

// An elimination changes one entry of the circle and takes one number out of
// the survivors, so the lists are told just that; the report changes neither.
// Enter and Clear make new lists.
void MainWindow::PresentLists(std::int16_t index, std::int16_t remainingBefore) {
  if (index != kCountButton) {
    for (ListView* list : lists_) list->reload();
    return;
  }
  if (state_.Remaining == remainingBefore) return;
  const std::int32_t slot = state_.Position;
  const std::int32_t number = slot + 1;  // the circle numbers its slots from 1
  lists_[kWorkingList]->changeRow(static_cast<std::size_t>(slot));
  lists_[kSurvivorsList]->removeRow(RowOfNumber(state_.List1[kSurvivorsList], number), IntegerText(number));
}

void MainWindow::Present() {
  for (std::size_t i = 0; i < textBoxes_.size(); ++i) PresentText(i);

  const CountBox& count = state_.Text2[kCountBox];
  if (countBox_->text().toStdString() != count.text) countBox_->setText(ToQString(count.text));
  // Setting the same limit again still tells assistive technology the text
  // changed.
  if (countBox_->maxLength() != MaxLength(count)) countBox_->setMaxLength(MaxLength(count));
  countBox_->setReadOnly(count.locked);

  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setEnabled(state_.Command1[i].enabled);
}

}  // namespace josephus
