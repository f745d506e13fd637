#include "window/window_texts.h"

#include <string_view>

#include "model/texts.h"
#include "ui_main_window.h"
#include "window/project_info.h"
#include "window/qt_text.h"

namespace josephus {
namespace {

// A button or a label is read out by what it shows.
template <typename Control>
void ShowCaption(Control& control, std::string_view caption) {
  control.setText(ToQString(caption));
  control.setAccessibleName(ToQString(caption));
}

}  // namespace

void ShowWindowTexts(QWidget& window, Ui::MainWindow& form) {
  window.setWindowTitle(ToQString(project::kMakerAddress) + QLatin1Char(' ') +
                        ToQString(texts::kCaptionTitle));
  ShowCaption(*form.Command1_0, texts::kCountCaption);
  ShowCaption(*form.Command1_1, texts::kClearCaption);
  ShowCaption(*form.Command1_2, texts::kEnterCaption);
  ShowCaption(*form.Label1_0, texts::kTitleLabel);
  ShowCaption(*form.Label1_1, texts::kCountPrompt);
  ShowCaption(*form.Label1_2, texts::kNumberHeading);
  // A box is named by the label that stands for it: the count box by its
  // prompt, the survivors list by its heading, the description box by the title.
  form.Text2_0->setAccessibleName(ToQString(texts::kCountPrompt));
  form.List1_1->setAccessibleName(ToQString(texts::kNumberHeading));
  form.Text1_0->setAccessibleName(ToQString(texts::kTitleLabel));
}

}  // namespace josephus
