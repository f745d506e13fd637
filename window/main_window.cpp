#include "window/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleFactory>

#include "circle/set_up.h"
#include "commands/announcement.h"
#include "commands/command_click.h"
#include "model/conversions.h"
#include "ui_main_window.h"
#include "window/accessibility/focus_selection.h"
#include "window/accessibility/menu_return.h"
#include "window/announcer.h"
#include "window/count_box_edit.h"
#include "window/focus_style.h"
#include "window/high_contrast.h"
#include "window/josephus_icon.xpm"
#include "window/list_view.h"
#include "window/push_button.h"
#include "window/qt_faults.h"
#include "window/qt_text.h"
#include "window/standard_keys.h"
#include "window/whole_characters.h"
#include "window/window_texts.h"

namespace josephus {
namespace {

// The text boxes keep CR LF line ends; the display wants one break per line.
QString DisplayText(std::string_view text) {
  return ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The box's 0 means no limit; the widget's own largest limit stands for it.
int MaxLength(const CountBox& box) { return box.maxLength > 0 ? box.maxLength : 32767; }

// Qt's line edit tells assistive technology that its text changed when its
// limit is set again to what it was; the limit is set only when it changes.
void SetMaxLength(QLineEdit& box, int limit) {
#if JOSEPHUS_QT_LINE_EDIT_SAME_LIMIT_TELLS_A_CHANGE
  if (box.maxLength() == limit) return;
#endif
  box.setMaxLength(limit);
}

// Tells the survivors list's view of an elimination around the change itself.
class SurvivorsTeller final : public SurvivorsWatcher {
 public:
  explicit SurvivorsTeller(ListView& list) : list_(list) {}
  void removing(const Elimination& elimination) override { list_.beginRemoveRow(elimination.row.index); }
  void removed() override { list_.endRemoveRow(); }

 private:
  ListView& list_;
};

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::MainWindow>()), announcer_(new Announcer(this)) {
  ui_->setupUi(this);
  Bind();
  FollowContrast();
  Form_Load(state_);
  for (ListView* list : lists_) list->reload();
  Present();
}

MainWindow::~MainWindow() = default;

void MainWindow::Bind() {
  ShowWindowTexts(*this, *ui_);
  setWindowIcon(QIcon(QPixmap(josephus_icon_xpm)));
  // Where the design's face is missing, a serif face stands in for it.
  QFont serif = font();
  serif.setStyleHint(QFont::Serif);
  setFont(serif);

  // The classic style paints a button's face in the palette's button colour
  // itself, focused or not; the focus shows as a ring around the caption.
  buttonStyle_ = new FocusStyle(QStyleFactory::create(QStringLiteral("Windows")));
  buttonStyle_->setParent(this);
  // The boxes keep the desktop's style and ring their edge with the focus.
  boxStyle_ = new FocusStyle(QStyleFactory::create(QApplication::style()->name()));
  boxStyle_->setParent(this);
  for (QWidget* box : std::initializer_list<QWidget*>{ui_->Text1_0, ui_->Text2_0, ui_->List1_1})
    box->setStyle(boxStyle_);
  buttons_ = {ui_->Command1_0, ui_->Command1_1, ui_->Command1_2};
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setStyle(buttonStyle_);
    const auto index = static_cast<std::int16_t>(i);
    // Connected in the button's own name: Qt tells assistive technology that
    // a widget controls whatever its click is connected to, and the window
    // would then be "controlled" by each button without saying so itself.
    connect(buttons_[i], &QPushButton::clicked, buttons_[i], [this, index] { Click(index); });
  }

  lists_ = {ui_->List1_0, ui_->List1_1};
  for (std::size_t i = 0; i < lists_.size(); ++i) lists_[i]->bind(state_.List1[i]);
  textBoxes_ = {ui_->Text1_0, ui_->Text1_1};

  countBox_ = ui_->Text2_0;
#if JOSEPHUS_QT_LINE_EDIT_LIMIT_SPLITS_CHARACTERS
  countBox_->setValidator(new WholeCharacters(countBox_));
#endif
  // Every change of the text, typed or set through assistive technology,
  // passes here: the widget has already applied the length limit.
  connect(countBox_, &QLineEdit::textChanged, this, &MainWindow::CountBoxChanged);
  KeepFocusSelectionQuiet(*countBox_);
  TellFocusAfterMenus(*this);
  // Return in the count box presses Enter, as in a dialog with a default
  // button: the pupil need not tab past Clear.
  connect(countBox_, &QLineEdit::returnPressed, this, [this] { Click(kEnterButton); });
  connect(ui_->Text2_0, &CountBoxEdit::refused, this, [this] {
    announcer_->Say(ToQString(RefusedKeyAnnouncement(state_.Text2[kCountBox])), Urgency::kAssertive);
  });

  // A label is painted on the window itself, below every control, so the
  // labels that meet the survivors list and the count box by a pixel leave
  // those controls' edges showing.
  for (QLabel* label : findChildren<QLabel*>()) label->lower();

  ui_->Text1_0->setFocus();  // the first in the tab order
  new StandardKeys(this);

  if (testAttribute(Qt::WA_SetPalette)) designColours_.emplace_back(this, palette());
  for (QWidget* widget : findChildren<QWidget*>()) {
    if (widget->testAttribute(Qt::WA_SetPalette)) designColours_.emplace_back(widget, widget->palette());
  }
}

// The design's colours give way to the desktop's when it asks for high
// contrast, and come back when it stops.
void MainWindow::FollowContrast() {
  const bool high = DesktopAsksHighContrast();
  if (high == highContrast_) return;
  highContrast_ = high;
  const QPalette desktop = high ? HighContrastPalette() : QPalette();
  for (auto& [widget, colours] : designColours_) {
    if (high)
      widget->setPalette(widget == this ? desktop : QPalette());
    else
      widget->setPalette(colours);
  }
  for (FocusStyle* style : {buttonStyle_, boxStyle_}) style->setEdged(high);
  update();
  for (QWidget* widget : findChildren<QWidget*>()) widget->update();
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ThemeChange || event->type() == QEvent::ApplicationPaletteChange)
    FollowContrast();
  QMainWindow::changeEvent(event);
}

void MainWindow::Click(std::int16_t index) {
  // A disabled button never gets here; the check keeps it so for any caller.
  const auto button = static_cast<std::size_t>(index);
  if (button >= kButtonCount || !state_.Command1[button].enabled) return;
  const bool hadFocus = buttons_[button]->hasFocus();
  SurvivorsTeller teller(*lists_[kSurvivorsList]);
  const ClickOutcome outcome = Command1_Click(state_, index, &teller);
  // A button that disables itself would pass the focus on to the next control;
  // the report it has just written is where the user wants to be.
  if (hadFocus && !state_.Command1[button].enabled) {
    PresentText(kDescriptionBox);
    textBoxes_[kDescriptionBox]->setFocus(Qt::OtherFocusReason);
  }
  // After Clear the next thing to do is to type a count, and after a refused
  // one to correct it. The focus moves before the words are said, so that a
  // screen reader says where the focus is and then the words; after Clear
  // also before the emptied box is shown, or the box's own change would
  // carry a screen reader there unannounced (Orca 43).
  if (index == kClearButton) countBox_->setFocus(Qt::OtherFocusReason);
  // An elimination has told the survivors list already, and changes nothing
  // the hidden list shows; Enter and Clear make new lists.
  if (index != kCountButton) {
    for (ListView* list : lists_) list->reload();
  }
  Present();
  if (CountRefused(outcome, state_)) FocusCountBox();
  announcer_->Say(ToQString(Announcement(outcome, state_)), AnnouncementUrgency(outcome, state_));
}

// As Tab brings the focus there: the whole count selected, to be typed over.
void MainWindow::FocusCountBox() {
  if (!countBox_->hasFocus()) countBox_->setFocus(Qt::ShortcutFocusReason);
  if (countBox_->selectedText() != countBox_->text()) countBox_->selectAll();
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

void MainWindow::Present() {
  for (std::size_t i = 0; i < textBoxes_.size(); ++i) PresentText(i);

  const CountBox& count = state_.Text2[kCountBox];
  if (countBox_->text().toStdString() != count.text) countBox_->setText(ToQString(count.text));
  SetMaxLength(*countBox_, MaxLength(count));
  countBox_->setReadOnly(count.locked);

  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setEnabled(state_.Command1[i].enabled);
}

}  // namespace josephus
