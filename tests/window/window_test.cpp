// The live window on the offscreen platform, held against the design as
// written out here in pixels, and driven with real mouse and key events.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleHints>
#include <QtTest>

#include <limits>
#include <memory>

#include "model/texts.h"
#include "window/main_window.h"
#include "window/qt_faults.h"
#include "window/qt_text.h"
#include "window_fixture.h"

using josephus::MainWindow;

namespace {

// Written with \n because toPlainText() gives line ends that way, while the window's state holds
// the same report with \r\n. 16 and 31 are the numbers left when 41 are counted out by threes.
const QString kReport = QString::fromUtf8("Останалите номера в кръга са: \n16\n31\n");

// Renders the whole widget anew on each call, and takes the point in the widget's own coordinates,
// from its top left corner. For many points of one widget, grab once and read that image instead.
QColor PixelOf(QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }

// A view without a model counts as empty. Rows() relies on this: its loop then makes no pass and
// never reaches the null model.
int RowCount(const QListView* list) { return list->model() == nullptr ? 0 : list->model()->rowCount(); }

// Reads the model and not the view, so rows scrolled out of sight are included, in list order.
QStringList Rows(const QListView* list) {
  QStringList rows;
  for (int row = 0; row < RowCount(list); ++row) rows << list->model()->index(row, 0).data().toString();
  return rows;
}

// With no current row the index is invalid and its data empty, so the answer is an empty string
// and not a crash.
QString CurrentRow(const QListView* list) { return list->currentIndex().data().toString(); }

// The row at the top of the list's viewport.
int TopRow(const QListView* list) { return list->indexAt({1, 1}).row(); }

// The circle as it stands before any counting: Numbers(3) is "1", "2", "3", and Numbers(0) is an
// empty list.
QStringList Numbers(int to) {
  QStringList out;
  for (int i = 1; i <= to; ++i) out << QString::number(i);
  return out;
}

}  // namespace

// QTest runs the private slots as tests, in the order declared, with init() before and cleanup()
// after each test function and each of its data rows, so every case starts from a fresh window
// with 41 in the count box. A slot named like a test with _data added fills that test's table.
// Helpers stay outside the slots section, or QTest would run them as tests too.
class WindowTest : public josephus::testing::WindowFixture {
  Q_OBJECT

 private:
  QAccessibleEditableTextInterface* editable(QWidget* widget) const {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face == nullptr ? nullptr : face->editableTextInterface();
  }

  // Tab from the control before it, as a keyboard user reaches a control.
  void tabInto(QWidget* widget) {
    // The focus chain is a ring that also holds labels, hidden controls and disabled buttons,
    // which Tab passes over. Stepping back past them finds the control from which one Tab lands on
    // the target; after Clear, for instance, Count is disabled and has to be skipped.
    QWidget* before = widget->previousInFocusChain();
    while (!before->isEnabled() || before->focusPolicy() == Qt::NoFocus)
      before = before->previousInFocusChain();
    // setFocus() only prepares the start; the move under test is made by a real Tab key. The list
    // tests depend on that, since the survivors list picks its current row when focus comes in by
    // keyboard.
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), widget);
  }

  // Replaces whatever the box holds, by select all, Backspace and then one key at a time, so the
  // window hears of each change as it does from a user. The box must still be writable: once Enter
  // has locked it, none of these keys has an effect. An empty text leaves the box empty.
  void typeCount(const QString& text) {
    countBox()->setFocus();
    QTest::keyClick(countBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(countBox(), Qt::Key_Backspace);
    QTest::keyClicks(countBox(), text);
  }

 private slots:
  void initTestCase() {
    // A steady caret, so that a focused text box looks the same in every grab.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
  }

  // If the window never appears the failure is recorded here and QTest does not run the test
  // function, so the tests can use window_ without checking it.
  void init() { QVERIFY(openWindow()); }
  // Destroys the window with all its controls, so pointers got from control() and its relatives
  // hold only within one test function.
  void cleanup() { window_.reset(); }

  void window() {
    QCOMPARE(window_->size(), QSize(461, 345));
    // Only the title from its second word on is compared. The first word is left open, except that
    // the next check wants it not to be empty.
    QCOMPARE(window_->windowTitle().section(QLatin1Char(' '), 1), QString::fromUtf8("Логика - Йосиф Флавий"));
    QVERIFY(!window_->windowTitle().section(QLatin1Char(' '), 0, 0).isEmpty());
    // Two spots of bare window that no control covers, one by the top left corner and one by the
    // right edge, where the last column is 460.
    QCOMPARE(PixelOf(window_.get(), {2, 2}), QColor(0xC0, 0xC0, 0xFF));
    QCOMPARE(PixelOf(window_.get(), {458, 150}), QColor(0xC0, 0xC0, 0xFF));
    QCOMPARE(window_->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(window_->font().pointSize(), 12);
    const QList<QSize> sizes = window_->windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(32, 32)));
    // A palette icon: few enough colours, counted on its own pixels, for 256.
    const QImage icon = window_->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(32, 32));
    // A 32 by 32 icon has 1024 pixels, so it could hold far more than 256 colours. The lower bound
    // catches an icon that came out blank or in one flat colour. Alpha is part of each value, so a
    // transparent pixel counts as a colour too.
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y) {
      for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
    }
    QVERIFY2(colours.size() > 2 && colours.size() <= 256, qPrintable(QString::number(colours.size())));
  }

  // Each control as drawn: shown (and then inside the window) or hidden, on its face
  // colour, in the window's font, and with its caption and accessible name
  // from the program's one source of texts, to the byte.
  void designTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QColor>("color");  // invalid: the style's own
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessibleName");
    // A default QColor is invalid, which makes designTable() skip the pixel check for that row.
    const QColor none;
    // The designed texts may break lines with \r\n, while the text read back from a Qt text box
    // has \n alone; without the replacement, equal texts would compare as different.
    const auto text = [](std::string_view designed) {
      return josephus::ToQString(designed).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    using namespace josephus::texts;
    QTest::newRow("survivors list") << "List1_1" << true << none << "" << text(kNumberHeading);
    QTest::newRow("Enter") << "Command1_2" << true << QColor(0xFF, 0x80, 0xFF) << text(kEnterCaption)
                           << text(kEnterCaption);
    QTest::newRow("Clear") << "Command1_1" << true << QColor(0xFF, 0x00, 0x00) << text(kClearCaption)
                           << text(kClearCaption);
    QTest::newRow("count box") << "Text2_0" << true << none << "41" << text(kCountPrompt);
    QTest::newRow("Count") << "Command1_0" << true << QColor(0x80, 0xFF, 0x80) << text(kCountCaption)
                           << text(kCountCaption);
    QTest::newRow("working list") << "List1_0" << false << none << ""
                                  << "";
    QTest::newRow("spare text box") << "Text1_1" << false << none << text(kAphorism) << "";
    // The empty text here means "not compared": designTable() checks a text box's contents only
    // when the row gives some. What this box says at the start is checked by startUp().
    QTest::newRow("description box") << "Text1_0" << true << none << "" << text(kTitleLabel);
    const QColor label(0xFF, 0xC0, 0x80);
    QTest::newRow("Number label") << "Label1_2" << true << label << text(kNumberHeading)
                                  << text(kNumberHeading);
    QTest::newRow("count prompt") << "Label1_1" << true << label << text(kCountPrompt) << text(kCountPrompt);
    QTest::newRow("title") << "Label1_0" << true << label << text(kTitleLabel) << text(kTitleLabel);
  }

  void designTable() {
    QFETCH(QString, name);
    QFETCH(bool, visible);
    QFETCH(QColor, color);
    QFETCH(QString, text);
    QFETCH(QString, accessibleName);
    // Looked up as a plain QWidget because the table mixes buttons, labels, lists and edits; the
    // casts further down then choose the checks that fit the real type.
    auto* widget = window_->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->isVisible(), visible);
    // mapTo() turns the control's own origin into window coordinates, so the rectangle is right
    // even if the control sits inside another widget.
    if (visible)
      QVERIFY(window_->rect().contains(QRect(widget->mapTo(window_.get(), QPoint()), widget->size())));
    QCOMPARE(widget->font(), window_->font());
    QCOMPARE(widget->accessibleName(), accessibleName);
    if (color.isValid()) {
      // A corner away from the caption shows the face colour itself.
      QCOMPARE(PixelOf(widget, {widget->width() - 4, 4}), color);
    }
    // At most one of these four casts succeeds for a row, so each control gets only the text check
    // of its own kind. The two lists match none of them, and their text column goes unused.
    if (auto* button = qobject_cast<QPushButton*>(widget)) QCOMPARE(button->text(), text);
    if (auto* label = qobject_cast<QLabel*>(widget)) QCOMPARE(label->text(), text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) QCOMPARE(edit->text(), text);
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
      // Holds for both text boxes, the hidden spare one included, whatever the row says about
      // text.
      QVERIFY(box->isReadOnly());
      QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
      if (!text.isEmpty()) QCOMPARE(box->toPlainText(), text);
    }
  }

  void startUp() {
    QCOMPARE(Rows(survivors()), Numbers(41));
    // The hidden working list holds the circle in the state; its view offers no rows.
    QCOMPARE(window_->state().List1[josephus::kWorkingList].size(), 41U);
    QCOMPARE(RowCount(workingList()), 0);
    const QString statement = description()->toPlainText();
    // The ninth line end is the one that closes the text, as the endsWith() check below requires,
    // so the statement is nine lines, each ended.
    QCOMPARE(statement.count(QLatin1Char('\n')), 9);
    QVERIFY(statement.startsWith(QString::fromUtf8("Йосиф Флавий е историческа личност.")));
    QVERIFY(statement.endsWith(QString::fromUtf8("максимален брой участници - 999.\n")));
    QVERIFY(!statement.contains(QLatin1Char('\r')));
    QVERIFY(count()->isEnabled() && clear()->isEnabled() && enter()->isEnabled());
    // Three places are enough for 999, the highest count the statement names, but also for
    // exponent forms such as 3e4, which later tests use.
    QCOMPARE(countBox()->maxLength(), 3);
    QVERIFY(!countBox()->isReadOnly());
  }

  void tabOrder() {
    QWidget* start = description();
    start->setFocus();
    // Focus may arrive only after events have been processed, so this waits for it; the first Tab
    // would otherwise go to some other widget.
    QTRY_COMPARE(QApplication::focusWidget(), start);
    // The start control is also the last one expected, so the six Tabs go once round the whole
    // ring and prove that nothing else stops in between.
    const QList<QWidget*> expected = {count(), countBox(), clear(), enter(), survivors(), description()};
    for (QWidget* next : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    for (const char* never : {"Label1_0", "Label1_1", "Label1_2", "List1_0", "Text1_1"}) {
      QCOMPARE(window_->findChild<QWidget*>(QString::fromLatin1(never))->focusPolicy(), Qt::NoFocus);
    }
  }

  void accessibleNames() {
    // The names are spelled out here, whereas designTable() takes its own from the program's
    // texts. A text changed by mistake would still pass there, but fails here.
    const std::pair<QWidget*, QString> named[] = {
        {count(), QString::fromUtf8("Броилка")},
        {clear(), QString::fromUtf8("Чисти")},
        {enter(), QString::fromUtf8("Въведи")},
        {countBox(), QString::fromUtf8("Брой участници в кръга:")},
        {survivors(), QString::fromUtf8("Номер")},
        {description(), QString::fromUtf8("Броене в кръг - задача на Йосиф Флавий")},
    };
    for (const auto& [widget, name] : named) {
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
      QVERIFY(face != nullptr);
      QCOMPARE(face->text(QAccessible::Name), name);
    }
    // The survivors list reads as a list of its rows.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(survivors());
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 41);
    QCOMPARE(list->child(0)->role(), QAccessible::ListItem);
    QCOMPARE(list->child(40)->text(QAccessible::Name), QStringLiteral("41"));
    // Asking for a child and then for that child's index must lead back to the same row.
    QCOMPARE(list->indexOfChild(list->child(7)), 7);
    // One count takes out number 3, so row 2 now reads "4" and the last row, now 39, still reads
    // "41". The same list interface is asked before and after, so it has to follow the model and
    // not keep old rows.
    QTest::mouseClick(count(), Qt::LeftButton);
    QCOMPARE(list->childCount(), 40);
    QCOMPARE(list->child(2)->text(QAccessible::Name), QStringLiteral("4"));
    QCOMPARE(list->child(39)->text(QAccessible::Name), QStringLiteral("41"));
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(count());
    QCOMPARE(button->role(), QAccessible::Button);
    QVERIFY(button->actionInterface() != nullptr);
  }

  void wholeGameByClicks() {
    // Each press takes one number out, so 39 presses bring 41 down to 2. Enter stays disabled all
    // the while, as a new circle cannot be started in the middle of a game.
    for (int press = 1; press <= 39; ++press) {
      QTest::mouseClick(count(), Qt::LeftButton);
      QCOMPARE(RowCount(survivors()), 41 - press);
      QVERIFY(!enter()->isEnabled());
    }
    QCOMPARE(Rows(survivors()), (QStringList{"16", "31"}));
    QVERIFY(count()->isEnabled());
    // With two left, the fortieth press takes nobody out. It writes the report into the
    // description box and ends the game by disabling Count.
    QTest::mouseClick(count(), Qt::LeftButton);
    QCOMPARE(description()->toPlainText(), kReport);
    QVERIFY(!count()->isEnabled());
    // The state keeps \r\n where the box on screen shows \n, so the two are compared with
    // different strings.
    QCOMPARE(window_->state().Text1[josephus::kDescriptionBox].text,
             "Останалите номера в кръга са: \r\n16\r\n31\r\n");
    // A disabled button takes no clicks.
    QTest::mouseClick(count(), Qt::LeftButton);
    QCOMPARE(description()->toPlainText(), kReport);
  }

  void spaceActsAsAClick() {
    count()->setFocus();
    QTest::keyClick(count(), Qt::Key_Space);
    QCOMPARE(RowCount(survivors()), 40);
    QCOMPARE(Rows(survivors()).mid(0, 3), (QStringList{"1", "2", "4"}));
  }

  void countBoxTakesThreeCharacters() {
    typeCount(QStringLiteral("1234"));
    QCOMPARE(countBox()->text(), QStringLiteral("123"));
    // The box and the state must agree: a refused fourth character may not reach the state either.
    QCOMPARE(window_->state().Text2[josephus::kCountBox].text, "123");
  }

  void enterLocksTheCountBox() {
    typeCount(QStringLiteral("10"));
    QTest::mouseClick(enter(), Qt::LeftButton);
    QCOMPARE(Rows(survivors()), Numbers(10));
    QVERIFY(countBox()->isReadOnly());
    // Focus is given so that the keys really arrive at the box; it is the read-only flag that must
    // stop them, not a lack of focus.
    countBox()->setFocus();
    QTest::keyClicks(countBox(), QStringLiteral("9"));
    QTest::keyClick(countBox(), Qt::Key_Backspace);
    QCOMPARE(countBox()->text(), QStringLiteral("10"));
    QCOMPARE(window_->state().Text2[josephus::kCountBox].text, "10");
  }

  void descriptionTakesNoTyping() {
    const QString before = description()->toPlainText();
    description()->setFocus();
    QTest::keyClicks(description(), QStringLiteral("abc"));
    QTest::keyClick(description(), Qt::Key_Delete);
    QCOMPARE(description()->toPlainText(), before);
  }

  void clearEmptiesEverything() {
    // One count first, so that Clear is tried in the middle of a game, when Enter is disabled and
    // has to come back.
    QTest::mouseClick(count(), Qt::LeftButton);
    QTest::mouseClick(clear(), Qt::LeftButton);
    QCOMPARE(RowCount(survivors()), 0);
    QCOMPARE(RowCount(workingList()), 0);
    QCOMPARE(countBox()->text(), QString());
    QVERIFY(!countBox()->isReadOnly());
    QCOMPARE(description()->toPlainText(), QString());
    QVERIFY(!count()->isEnabled());
    QVERIFY(enter()->isEnabled());
    QVERIFY(clear()->isEnabled());
    // A refused count keeps Count disabled; a good one starts a new game.
    QTest::mouseClick(enter(), Qt::LeftButton);
    QVERIFY(!count()->isEnabled());
    // The count is read as a number and not digit by digit: 3e1 is 3 times 10, so the new circle
    // runs from 1 to 30.
    typeCount(QStringLiteral("3e1"));
    QTest::mouseClick(enter(), Qt::LeftButton);
    QCOMPARE(Rows(survivors()), Numbers(30));
    QVERIFY(count()->isEnabled());
  }

  void returnAndEnterPressTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("rows");
    // The list after one count: mid(3) drops "1", "2" and "3", and the first two are put back,
    // which leaves 40 rows going 1, 2, 4 and on to 41.
    const QStringList afterCount = QStringList{"1", "2"} + Numbers(41).mid(3);
    const auto plain = int(Qt::NoModifier);
    const auto keypad = int(Qt::KeypadModifier);
    QTest::newRow("Return on Count") << "Command1_0" << int(Qt::Key_Return) << plain << afterCount;
    // The keypad's Enter is a key of its own in Qt, Key_Enter with the keypad modifier, apart from
    // the main Return key, so a button has to handle both.
    QTest::newRow("keypad Enter on Count") << "Command1_0" << int(Qt::Key_Enter) << keypad << afterCount;
    QTest::newRow("Space on Count") << "Command1_0" << int(Qt::Key_Space) << plain << afterCount;
    QTest::newRow("Return on Clear") << "Command1_1" << int(Qt::Key_Return) << plain << QStringList{};
    QTest::newRow("keypad Enter on Clear") << "Command1_1" << int(Qt::Key_Enter) << keypad << QStringList{};
    QTest::newRow("Return on Enter") << "Command1_2" << int(Qt::Key_Return) << plain << Numbers(12);
    QTest::newRow("keypad Enter on Enter") << "Command1_2" << int(Qt::Key_Enter) << keypad << Numbers(12);
  }

  void returnAndEnterPressTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, rows);
    auto* pressed = control<QPushButton>(button.toLatin1().constData());
    // Typing comes before tabInto() because typeCount() moves the focus to the count box; the
    // other way round, the button would no longer have the focus when its key is pressed.
    if (pressed == enter()) typeCount(QStringLiteral("12"));
    tabInto(pressed);
    QSignalSpy clicks(pressed, &QPushButton::clicked);
    // Held down, the button shows itself pressed and has not fired yet.
    QTest::keyPress(pressed, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(pressed->isDown());
    QCOMPARE(clicks.count(), 0);
    QTest::keyRelease(pressed, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(Rows(survivors()), rows);
  }

  // A held key's repeats do not press the button again; the button leaves
  // them to the window, Return and Enter as it does Space.
  void buttonLeavesRepeatedKeysToTheWindow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  }

  void buttonLeavesRepeatedKeysToTheWindow() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    tabInto(count());
    QSignalSpy clicks(count(), &QPushButton::clicked);
    // The first pass is the real press, which the button accepts; the second is its automatic
    // repeat, which must come back unaccepted. The events are built by hand so that the repeat
    // flag can be set.
    for (const bool repeated : {false, true}) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), {}, repeated);
      QApplication::sendEvent(count(), &press);
      QCOMPARE(press.isAccepted(), !repeated);
    }
    // The button is still down from the first press, so this release gives the one click. A repeat
    // that had pressed the button again or let it go would show in the count.
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(count(), &release);
    QCOMPARE(clicks.count(), 1);
  }

  void listKeyboard() {
    tabInto(survivors());
    // Coming in by keyboard makes the top row in view current.
    QCOMPARE(CurrentRow(survivors()), QStringLiteral("1"));
    QTest::keyClick(survivors(), Qt::Key_Down);
    QCOMPARE(CurrentRow(survivors()), QStringLiteral("2"));
    QTest::keyClick(survivors(), Qt::Key_End);
    QCOMPARE(CurrentRow(survivors()), QStringLiteral("41"));
    // End must also scroll: the 41 rows do not all fit in view, so a list that only changed its
    // current row would leave it out of sight.
    QVERIFY(survivors()->viewport()->rect().contains(survivors()->visualRect(survivors()->currentIndex())));
    QTest::keyClick(survivors(), Qt::Key_Home);
    QCOMPARE(CurrentRow(survivors()), QStringLiteral("1"));
    // The two keys come quickly enough to be searched for as one text, so the list goes to "17"
    // and does not start afresh with a row beginning with 7.
    QTest::keyClicks(survivors(), QStringLiteral("17"));
    QCOMPARE(CurrentRow(survivors()), QStringLiteral("17"));
    QCOMPARE(survivors()->selectionModel()->selectedIndexes().size(), 1);
  }

  // Scrolled down before the user comes in by keyboard, the list makes the
  // top row in view current, not the first row out of sight.
  void keyboardEntryStartsAtTheTopRowInView() {
    QScrollBar* bar = survivors()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int top = TopRow(survivors());
    // The test proves something only if the list has really scrolled; at row 0, the top row in
    // view and the first row would be the same.
    QVERIFY(top > 0);
    tabInto(survivors());
    QCOMPARE(survivors()->currentIndex().row(), top);
    // Taking the focus must not move the list under the user either.
    QCOMPARE(TopRow(survivors()), top);
  }

  void everyFocusableControlShowsFocus_data() {
    QTest::addColumn<bool>("cleared");
    QTest::newRow("at start") << false;
    QTest::newRow("after Clear") << true;  // the list is empty
  }

  void everyFocusableControlShowsFocus() {
    QFETCH(bool, cleared);
    if (cleared) QTest::mouseClick(clear(), Qt::LeftButton);
    const QList<QWidget*> focusable = {count(), countBox(), clear(), enter(), survivors(), description()};
    for (QWidget* widget : focusable) {
      // After Clear, Count is disabled and cannot take the focus, so it is left out of that round.
      if (!widget->isEnabled()) continue;
      // Focus is first parked on another control, Clear as a rule and the count box when Clear
      // itself is examined. Both pictures then come from the same window state, and only the focus
      // can make them differ.
      tabInto(widget == clear() ? static_cast<QWidget*>(countBox()) : clear());
      const QImage unfocused = widget->grab().toImage();
      tabInto(widget);
      QVERIFY2(widget->grab().toImage() != unfocused, qPrintable(widget->objectName()));
    }
  }

  void focusedButtonKeepsItsFace_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QColor>("face");
    QTest::newRow("Count") << "Command1_0" << QColor(0x80, 0xFF, 0x80);
    QTest::newRow("Clear") << "Command1_1" << QColor(0xFF, 0x00, 0x00);
    QTest::newRow("Enter") << "Command1_2" << QColor(0xFF, 0x80, 0xFF);
  }

  void focusedButtonKeepsItsFace() {
    QFETCH(QString, button);
    QFETCH(QColor, face);
    auto* widget = control<QPushButton>(button.toLatin1().constData());
    tabInto(widget);
    const QImage image = widget->grab().toImage();
    // Inside the focus rectangle, away from the caption.
    const int w = widget->width();
    const int h = widget->height();
    // Points near both sides at half height, and near two opposite corners. All must have the
    // exact face colour, so a focus mark may be drawn around the face but must not tint it.
    for (const QPoint at : {QPoint(8, h / 2), QPoint(w - 8, h / 2), QPoint(12, 6), QPoint(w - 12, h - 7)}) {
      QCOMPARE(image.pixelColor(at), face);
    }
  }

  void listKeepsItsScrollPosition_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("place");  // percent of the scroll range
    // 3e4 fits the three places of the box and makes 30000 rows, well past the 999 named in the
    // statement, so the long list is tried with a count the box really lets through.
    QTest::newRow("30000, top") << "3e4" << 0;
    QTest::newRow("30000, middle") << "3e4" << 50;
    QTest::newRow("30000, bottom") << "3e4" << 100;
    QTest::newRow("999, middle") << "999" << 50;
    QTest::newRow("999, bottom") << "999" << 100;
  }

  void listKeepsItsScrollPosition() {
    QFETCH(QString, count);
    QFETCH(int, place);
    typeCount(count);
    QTest::mouseClick(enter(), Qt::LeftButton);
    const int rows = RowCount(survivors());
    QScrollBar* bar = survivors()->verticalScrollBar();
    // The user scrolls the list as it is shown, once the view has laid it out.
    QTRY_VERIFY(bar->maximum() > rows - 10);
    // The product comes first because these are whole numbers: 50 / 100 alone would be 0 and send
    // every middle case to the top.
    bar->setValue(bar->maximum() * place / 100);
    const int top = TopRow(survivors());
    // The fetched column named count hides the method of the same name, hence this->.
    QTest::mouseClick(this->count(), Qt::LeftButton);
    QCOMPARE(RowCount(survivors()), rows - 1);
    QCOMPARE(Rows(survivors()).at(2), QStringLiteral("4"));
    // The row index must stay, not the number shown there: number 3 has gone from above, so a row
    // that read 501 at the top now reads 502.
    if (place < 100) {
      QCOMPARE(TopRow(survivors()), top);
    } else {
      // At the end of a list one row shorter: still at the end.
      QCOMPARE(bar->value(), bar->maximum());
      // The list is now one shorter, so its last index is rows - 2: from 999 rows it goes to 998,
      // and the last index is 997.
      const QModelIndex last = survivors()->model()->index(rows - 2, 0);
      QVERIFY(survivors()->viewport()->rect().contains(survivors()->visualRect(last)));
    }
  }

  void windowIsAFrame() {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window_.get());
    QCOMPARE(face->role(), QAccessible::Window);
    QCOMPARE(face->text(QAccessible::Name), window_->windowTitle());
  }

  void hiddenControlsAreNotShowing() {
    for (const char* name : {"List1_0", "Text1_1"}) {
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window_->findChild<QWidget*>(name));
      QVERIFY2(face->state().invisible, name);
      // The children have to say so too, since a client may reach one without asking its parent.
      for (int i = 0; i < face->childCount(); ++i) QVERIFY2(face->child(i)->state().invisible, name);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(workingList())->childCount(), 0);
    // Rows of the shown list are showing only while in view.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(survivors());
    // The first row is in view and the last of the 41 is not, so the two give opposite answers
    // although the list itself is shown.
    QVERIFY(!list->child(0)->state().invisible);
    QVERIFY(list->child(40)->state().invisible);
  }

  void accessibilityCannotWriteReadOnlyText_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");
    // Three boxes by six ways of writing make 18 cases. "locked" marks the count box after Enter
    // has made it read-only; the last word of each entry is the control's name.
    for (const char* box : {"Text1_0", "Text1_1", "locked Text2_0"}) {
      for (const char* how : {"set", "insert", "delete", "replace", "huge insert", "wild offsets"}) {
        QTest::addRow("%s, %s", box, how) << box << how;
      }
    }
  }

  void accessibilityCannotWriteReadOnlyText() {
    QFETCH(QString, box);
    QFETCH(QString, how);
    if (box.startsWith(QLatin1String("locked"))) {
      typeCount(QStringLiteral("10"));
      QTest::mouseClick(enter(), Qt::LeftButton);
      QVERIFY(countBox()->isReadOnly());
    }
    auto* widget = window_->findChild<QWidget*>(box.section(QLatin1Char(' '), -1));
    QVERIFY(widget != nullptr);
    auto* textBox = qobject_cast<QPlainTextEdit*>(widget);
    // Only the count box is not a QPlainTextEdit, so a null textBox means that its text is the one
    // to read.
    const auto shown = [&] { return textBox != nullptr ? textBox->toPlainText() : countBox()->text(); };
    const QString before = shown();
    // A copy of the whole state, so that a write refused on screen but let into any part of the
    // state would still be noticed.
    const josephus::WindowState state = window_->state();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    QAccessibleEditableTextInterface* editable = face->editableTextInterface();
    QVERIFY(editable != nullptr);
    QVERIFY(face->state().readOnly);
    if (how == QLatin1String("set")) face->setText(QAccessible::Value, QStringLiteral("99"));
    if (how == QLatin1String("insert")) editable->insertText(0, QStringLiteral("9"));
    if (how == QLatin1String("delete")) editable->deleteText(0, 1);
    if (how == QLatin1String("replace")) editable->replaceText(0, 1, QStringLiteral("7"));
    if (how == QLatin1String("huge insert")) editable->insertText(0, QString(1000000, QLatin1Char('x')));
    // The ends are out of range and in reverse order, which calls for clamping before any
    // arithmetic on them.
    if (how == QLatin1String("wild offsets")) {
      editable->deleteText(1, std::numeric_limits<int>::min());
      editable->replaceText(std::numeric_limits<int>::max(), -7, QStringLiteral("7"));
    }
    QCOMPARE(shown(), before);
    QCOMPARE(face->text(QAccessible::Value), before);
    QVERIFY(window_->state() == state);
    // Nothing was written, so there is nothing to take back either.
    if (textBox != nullptr) QVERIFY(!textBox->document()->isUndoAvailable());
  }

  void accessibilityWritesTheCountAsTypingDoes_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("rows");
    // Each case starts from "41". Setting "12345" keeps the first three characters, inserting 9 in
    // front gives 941, deleting the first character leaves 1, and replacing it by 7 gives 71.
    QTest::newRow("set") << "set"
                         << "123" << 123;  // the length limit holds
    QTest::newRow("insert") << "insert"
                            << "941" << 941;
    QTest::newRow("delete") << "delete"
                            << "1" << 0;  // too few: Enter refuses it
    QTest::newRow("replace") << "replace"
                             << "71" << 71;
  }

  void accessibilityWritesTheCountAsTypingDoes() {
    QFETCH(QString, how);
    QFETCH(QString, shown);
    QFETCH(int, rows);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(countBox());
    QVERIFY(face->state().editable && !face->state().readOnly);
    if (how == QLatin1String("set")) face->setText(QAccessible::Value, QStringLiteral("12345"));
    if (how == QLatin1String("insert")) face->editableTextInterface()->insertText(0, QStringLiteral("9"));
    if (how == QLatin1String("delete")) face->editableTextInterface()->deleteText(0, 1);
    if (how == QLatin1String("replace"))
      face->editableTextInterface()->replaceText(0, 1, QStringLiteral("7"));
    QCOMPARE(countBox()->text(), shown);
    QCOMPARE(QString::fromStdString(window_->state().Text2[josephus::kCountBox].text), shown);
    // Enter builds the circle from what the box shows.
    QTest::mouseClick(enter(), Qt::LeftButton);
    // The refused count of 1 expects 0 rows: the 41 rows from the start must be gone, not left
    // standing beside a count that no longer matches them.
    QCOMPARE(RowCount(survivors()), rows);
  }

  // Every cell asked for answers, inside the list or outside it, so that no
  // caller ever meets a missing one where Qt's bridge would use it unchecked;
  // elsewhere a cell outside the list is missing, as in Qt's own list.
  void listAnswersEveryTableCell_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");  // empty: no such row or column
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    QTest::newRow("first") << 0 << 0 << "1";
    QTest::newRow("last") << 40 << 0 << "41";
    QTest::newRow("past the last row") << 41 << 0 << "";
    QTest::newRow("second column") << 0 << 1 << "";
    QTest::newRow("column -1") << 0 << -1 << "";
    QTest::newRow("row -1") << -1 << 0 << "";
    QTest::newRow("largest") << kMax << kMax << "";
    QTest::newRow("smallest") << kMin << kMin << "";
  }

  void listAnswersEveryTableCell() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, name);
    // Makes row 0 the selected one, so that isSelected() below has a case for each answer: true
    // for the first cell, false for the last.
    survivors()->setCurrentIndex(survivors()->model()->index(0, 0));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(survivors());
    QAccessibleTableInterface* table = list->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->rowCount(), 41);
    QAccessibleInterface* cell = table->cellAt(row, column);
    const bool exists = !name.isEmpty();
#if !JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS
    // In this build a cell outside the list is a null pointer, and there is nothing more to ask of
    // it.
    if (!exists) {
      QVERIFY(cell == nullptr);
      return;
    }
#endif
    // Under the other setting a cell outside the list is a real object that stands for nothing:
    // empty name, not selected, extents of 0 and child index -1, yet it still names the list as
    // its table.
    QVERIFY(cell != nullptr);
    QAccessibleTableCellInterface* tableCell = cell->tableCellInterface();
    QVERIFY(tableCell != nullptr);
    QCOMPARE(cell->text(QAccessible::Name), name);
    QCOMPARE(tableCell->isSelected(), exists && row == 0);
    QCOMPARE(tableCell->rowExtent(), exists ? 1 : 0);
    QCOMPARE(tableCell->columnExtent(), exists ? 1 : 0);
    QCOMPARE(list->indexOfChild(cell), exists ? row : -1);
    QCOMPARE(tableCell->table(), list);
  }

  void hiddenListOffersNoTable() {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(workingList());
    QCOMPARE(list->role(), QAccessible::List);
#if JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS
    QVERIFY(list->tableInterface() == nullptr);  // Qt's bridge would use its missing cells
#else
    const QAccessibleTableInterface* table = list->tableInterface();
    QVERIFY(table != nullptr && table->rowCount() == 0);
#endif
    QCOMPARE(list->childCount(), 0);
  }

  // A character that does not fit the three places is refused whole, however
  // it comes: a key press carrying it, a paste, or assistive technology.
  void countBoxKeepsWholeCharacters_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // One character on screen but two QString units, and the limit of three counts units. So "12"
    // leaves no room for it, "1" just does, and of two in a row only the first fits.
    const QString smile = QString::fromUtf8("😀");
    for (const char* how : {"typed", "pasted", "set"}) {
      QTest::addRow("%s 12 and an emoji", how) << how << "12" + smile << "12";
      QTest::addRow("%s 1 and an emoji", how) << how << "1" + smile << "1" + smile;
      QTest::addRow("%s two emoji", how) << how << smile + smile << smile;
      QTest::addRow("%s Cyrillic", how) << how << QString::fromUtf8("АБВГ") << QString::fromUtf8("АБВ");
      QTest::addRow("%s digits", how) << how << "1234"
                                      << "123";
      // Halves of a pair on their own are no characters at all.
      const QString lowHalf = "1" + QString(QChar(0xDE00)) + "2";
      const QString highHalf = "1" + QString(QChar(0xD83D)) + "2";
      QTest::addRow("%s a lone low half", how) << how << lowHalf << QString("12");
      QTest::addRow("%s a lone high half", how) << how << highHalf << QString("12");
      // Low half before high half does not form a pair, so both are dropped and only the 7
      // remains.
      QTest::addRow("%s halves swapped", how) << how << QString("7") + smile.at(1) + smile.at(0) << "7";
    }
  }

  void countBoxKeepsWholeCharacters() {
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // Empties the box, which starts with "41"; otherwise the typed and pasted cases would be added
    // to that.
    typeCount({});
    if (how == QLatin1String("typed")) {
      // One key press for each character, as a keyboard or an input method sends it.
      for (qsizetype i = 0; i < text.size(); ++i) {
        // The bound is tested before the next unit is read, so a high half at the very end counts
        // as single and nothing is read past the text.
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        // The character travels as the event's text; the key code is left unknown because an emoji
        // has no key of its own.
        QTest::sendKeyEvent(QTest::Click, countBox(), Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        // The loop adds the last step itself. For "1" and an emoji, i goes from 0 to 1, then by 1
        // here and 1 in the loop to 3, which is the end.
        i += length - 1;
      }
    } else if (how == QLatin1String("pasted")) {
      QApplication::clipboard()->setText(text);
      QTest::keyClick(countBox(), Qt::Key_V, Qt::ControlModifier);
    } else {
      QAccessible::queryAccessibleInterface(countBox())->setText(QAccessible::Value, text);
    }
    QCOMPARE(countBox()->text(), shown);
    QCOMPARE(QString::fromStdString(window_->state().Text2[josephus::kCountBox].text), shown);
  }

  // Offsets from a client are brought inside the text first: none of these
  // overflows, and each gives the nearest sensible answer.
  void countBoxTakesAnyOffsets() {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(countBox());
    QAccessibleTextInterface* text = face->textInterface();
    // Both ends are drawn in to 0 and 2, which gives the whole text. In the next two reads the end
    // falls before the start, and a read then gives nothing.
    QCOMPARE(text->text(-5, kMax), QStringLiteral("41"));
    QCOMPARE(text->text(1, kMin), QString());
    QCOMPARE(text->text(kMax, kMin), QString());
    QVERIFY(!text->characterRect(kMax).isValid());
    QVERIFY(!text->characterRect(kMin).isValid());
    text->setSelection(0, -1, kMax);
    QCOMPARE(countBox()->selectedText(), QStringLiteral("41"));
    text->addSelection(kMin, kMax);
    QCOMPARE(countBox()->selectedText(), QStringLiteral("41"));
    text->setCursorPosition(kMin);
    QCOMPARE(countBox()->cursorPosition(), 0);
    text->setCursorPosition(kMax);
    QCOMPARE(countBox()->cursorPosition(), 2);
    // Selecting and moving the caret are not edits, so the state still has the count it started
    // with.
    QCOMPARE(window_->state().Text2[josephus::kCountBox].text, "41");
    // Unlike a read, an edit takes a reversed range as the stretch between its ends: from 1 back
    // to 0 covers the "4", and "1" is left. The replacement below covers the whole "15" in the
    // same way.
    face->editableTextInterface()->deleteText(1, kMin);
    QCOMPARE(countBox()->text(), QStringLiteral("1"));
    face->editableTextInterface()->insertText(kMax, QStringLiteral("5"));
    QCOMPARE(countBox()->text(), QStringLiteral("15"));
    face->editableTextInterface()->replaceText(kMax, kMin, QStringLiteral("7"));
    QCOMPARE(countBox()->text(), QStringLiteral("7"));
    QCOMPARE(window_->state().Text2[josephus::kCountBox].text, "7");
  }

  // A screen reader finds each character of the count box where it is drawn:
  // its rectangle holds the glyph's ink, and a point in it gives it back.
  void countBoxCharactersAreWhereDrawn() {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(countBox())->textInterface();
    const QImage image = countBox()->grab().toImage();
    // Looks for at least one dark pixel, below the middle of the 0 to 255 grey scale, which is a
    // stroke of the glyph on the light box.
    const auto inked = [&](const QRect& area) {
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
          if (qGray(image.pixel(x, y)) < 128) return true;
        }
      }
      return false;
    };
    QRect previous;
    for (int offset = 0; offset < 2; ++offset) {
      const QRect rect = text->characterRect(offset);
      QVERIFY(rect.isValid());
      // characterRect() answers in screen coordinates, while the picture starts at the box's own
      // corner, so the rectangle is moved before its pixels are read.
      const QRect local(countBox()->mapFromGlobal(rect.topLeft()), rect.size());
      QVERIFY(countBox()->rect().contains(local));
      QVERIFY(inked(local));
      // Characters must follow one another from left to right without overlapping, or a point
      // could belong to two of them. The first round has nothing to compare with.
      QVERIFY(previous.isNull() || previous.right() < rect.left());
      previous = rect;
      // One pixel in from the left and at half height, the point lies clearly on this character
      // and not on the border with its neighbour.
      QCOMPARE(text->offsetAtPoint(rect.topLeft() + QPoint(1, rect.height() / 2)), offset);
    }
    QCOMPARE(text->offsetAtPoint(countBox()->mapToGlobal(QPoint(-5, -5))), -1);
  }

  // Each press through assistive technology is one click, at once and in
  // order, and a disabled button takes none.
  void accessiblePressIsOneClickEach() {
    QAccessibleActionInterface* action = QAccessible::queryAccessibleInterface(count())->actionInterface();
    QVERIFY(action != nullptr);
    QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The event loop gets no turn between the presses, so each must take effect before doAction()
    // returns. 41 less ten is 31; presses put off until later would leave the state higher.
    for (int i = 0; i < 10; ++i) action->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(window_->state().Remaining, 31);
    QCOMPARE(RowCount(survivors()), 31);
    QVERIFY(!enter()->isEnabled());
    QAccessibleActionInterface* enterAction =
        QAccessible::queryAccessibleInterface(enter())->actionInterface();
    QVERIFY(enterAction != nullptr);
    // Enter is disabled during a game, so this press must do nothing: had it worked, the circle
    // would be built again and Remaining would not stay at 31.
    enterAction->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(window_->state().Remaining, 31);
    QAccessibleActionInterface* clearAction =
        QAccessible::queryAccessibleInterface(clear())->actionInterface();
    QVERIFY(clearAction != nullptr);
    clearAction->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(RowCount(survivors()), 0);
  }
};

// Supplies main(), which creates the application object before any test runs; windows, clipboard
// and style hints all need it. The moc output is included after it because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
