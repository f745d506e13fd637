// What the window gives a screen reader, on the offscreen platform: the
// sentence said after each kind of press and how urgently, where the focus
// goes when the report is written, and the count box read whole through the
// accessibility interface.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "window/announcer.h"
#include "window/main_window.h"
#include "window/qt_faults.h"
#include "window_fixture.h"

using josephus::MainWindow;

namespace {

const QString kReportSaid = QString::fromUtf8("Останалите номера в кръга са: 16 31");

#if !JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
// Qt hands every accessibility event to an update handler, whether or not
// assistive technology listens; this one keeps the announcements.
struct Told {
  QString words;
  QAccessible::AnnouncementPoliteness politeness;
  QObject* from;
};
QList<Told> told;

void Listen(QAccessibleEvent* event) {
  if (event->type() != QAccessible::Announcement) return;
  const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
  told.append({announcement->message(), announcement->politeness(), event->object()});
}
#endif

// How a test presses a button: with the mouse, with Space or Return while it
// has the focus, or with Return in the count box (Enter only).
enum class How : std::uint8_t { kMouse, kSpace, kReturn, kReturnInCountBox };

}  // namespace

Q_DECLARE_METATYPE(How)

class ScreenReaderTest : public josephus::testing::WindowFixture {
  Q_OBJECT

 private:
  QAccessibleTextInterface* countBoxText() const {
    return QAccessible::queryAccessibleInterface(countBox())->textInterface();
  }

  // Presses the focused button with the keyboard.
  static void press(QPushButton* button) {
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
  }

  // What the window said last, as assistive technology receives it.
  QString said() const {
#if !JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
    return told.isEmpty() ? QString() : told.last().words;
#else
    josephus::Notice* notice = window_->findChild<josephus::Announcer*>()->notice();
    if (notice == nullptr) return {};
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(notice);
    return face != nullptr ? face->text(QAccessible::Name) : QStringLiteral("(no notification)");
#endif
  }

  static void press(QPushButton* button, How how) {
    switch (how) {
      case How::kMouse:
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      case How::kSpace:
      case How::kReturn:
        button->setFocus();
        QTest::keyClick(button, how == How::kSpace ? Qt::Key_Space : Qt::Key_Return);
        return;
      case How::kReturnInCountBox:
        QTest::keyClick(button->window()->findChild<QLineEdit*>(QStringLiteral("Text2_0")), Qt::Key_Return);
        return;
    }
  }

  // Types `count` over whatever the count box holds.
  static void typeCount(QLineEdit* box, const QString& count) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, count);
  }

  // The window's last words, as its announcer has them on every Qt.
  QString lastWords() const { return window_->findChild<josephus::Announcer*>()->text(); }

#if !JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
  QAccessible::UpdateHandler bridge_ = nullptr;
#endif

 private slots:
  void init() {
    QVERIFY(openWindow());
#if !JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
    told.clear();
    bridge_ = QAccessible::installUpdateHandler(&Listen);
#endif
  }
  void cleanup() {
#if !JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
    QAccessible::installUpdateHandler(bridge_);
#endif
    window_.reset();
  }

  void announcementAfterEachKindOfPress() {
#if !JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
    // Announcement events of the window; the announcer is nothing to
    // assistive technology.
    QCOMPARE(QAccessible::queryAccessibleInterface(window_->findChild<josephus::Announcer*>()), nullptr);
#else
    // Each text is a notification of the window of its own, which keeps its
    // words however many follow: a screen reader that reads it late reads
    // what it said.
    std::vector<std::pair<QPointer<josephus::Notice>, QString> > notices;
#endif
    QCOMPARE(said(), QString());

    // Each press says its own sentence once; only a refused count cuts in.
    qsizetype presses = 0;
    const auto expectSaid = [&](const char* words, bool atOnce) {
      ++presses;
      QCOMPARE(said(), QString::fromUtf8(words));
#if !JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
      QCOMPARE(told.size(), presses);
      QCOMPARE(told.last().from, window_.get());
      QCOMPARE(told.last().politeness, atOnce ? QAccessible::AnnouncementPoliteness::Assertive
                                              : QAccessible::AnnouncementPoliteness::Polite);
#else
      static_cast<void>(atOnce);
      josephus::Notice* notice = window_->findChild<josephus::Announcer*>()->notice();
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(notice);
      QVERIFY(face != nullptr);
      QCOMPARE(face->role(), QAccessible::Notification);
      QCOMPARE(face->parent(), QAccessible::queryAccessibleInterface(window_.get()));
      notices.emplace_back(notice, QString::fromUtf8(words));
      for (const auto& [earlier, itsWords] : notices) {
        QVERIFY(!earlier.isNull());
        QCOMPARE(QAccessible::queryAccessibleInterface(earlier.data())->text(QAccessible::Name), itsWords);
      }
      std::set<const QObject*> distinct;
      for (const auto& entry : notices) distinct.insert(entry.first.data());
      QCOMPARE(distinct.size(), notices.size());
#endif
    };
    press(count());
    expectSaid("Отпада 3. Остават 40.", false);
    press(count());
    expectSaid("Отпада 6. Остават 39.", false);
    press(clear());
    expectSaid("Кръгът е празен.", false);
    // A refused count says why.
    countBox()->setFocus();
    QTest::keyClicks(countBox(), QStringLiteral("2"));
    press(enter());
    expectSaid("Броят трябва да е поне 3.", true);
    countBox()->setFocus();
    QTest::keyClick(countBox(), Qt::Key_Backspace);
    QTest::keyClicks(countBox(), QStringLiteral("abc"));
    press(enter());
    expectSaid("Броят трябва да е число.", true);
    countBox()->setFocus();
    countBox()->selectAll();
    QTest::keyClicks(countBox(), QStringLiteral("5.5"));
    press(enter());
    expectSaid("Броят трябва да е цяло число.", true);
    countBox()->setFocus();
    countBox()->selectAll();
    QTest::keyClicks(countBox(), QStringLiteral("12"));
    press(enter());
    expectSaid("В кръга има 12 участници.", false);
    // Nothing of it is shown.
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
      if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) QVERIFY(!box->toPlainText().contains(said()));
    }
  }

  // After Clear, and after a refused count, the focus is in the count box
  // with its text selected, however the button was pressed, and the press's
  // words are said as before (the order a screen reader hears them in is
  // the accessibility bus test's). An accepted count leaves the focus where
  // it was.
  void focusGoesWhereTheNextCountIsTyped_data() {
    QTest::addColumn<QString>("before");  // a count entered before the press, or none
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");  // the count in the box at the press
    QTest::addColumn<How>("how");
    QTest::addColumn<QString>("focus");  // where the focus is afterwards
    QTest::addColumn<QString>("words");
    const QString cleared = QString::fromUtf8("Кръгът е празен.");
    const QString tooFew = QString::fromUtf8("Броят трябва да е поне 3.");
    const QString notANumber = QString::fromUtf8("Броят трябва да е число.");
    const QString tooMany = QString::fromUtf8("Броят трябва да е най-много 32767.");
    QTest::newRow("Clear, mouse") << ""
                                  << "Command1_1"
                                  << "41" << How::kMouse << "Text2_0" << cleared;
    QTest::newRow("Clear, Space") << ""
                                  << "Command1_1"
                                  << "41" << How::kSpace << "Text2_0" << cleared;
    QTest::newRow("Clear, Return") << ""
                                   << "Command1_1"
                                   << "41" << How::kReturn << "Text2_0" << cleared;
    QTest::newRow("Clear of a locked count") << "10"
                                             << "Command1_1"
                                             << "10" << How::kSpace << "Text2_0" << cleared;
    QTest::newRow("2, mouse") << ""
                              << "Command1_2"
                              << "2" << How::kMouse << "Text2_0" << tooFew;
    QTest::newRow("2, Space") << ""
                              << "Command1_2"
                              << "2" << How::kSpace << "Text2_0" << tooFew;
    QTest::newRow("abc, Return") << ""
                                 << "Command1_2"
                                 << "abc" << How::kReturn << "Text2_0" << notANumber;
    QTest::newRow("4e4, Return in the box") << ""
                                            << "Command1_2"
                                            << "4e4" << How::kReturnInCountBox << "Text2_0" << tooMany;
    QTest::newRow("empty, Return in the box") << ""
                                              << "Command1_2"
                                              << "" << How::kReturnInCountBox << "Text2_0" << notANumber;
    QTest::newRow("10, Space") << ""
                               << "Command1_2"
                               << "10" << How::kSpace << "Command1_2"
                               << QString::fromUtf8("В кръга има 10 участници.");
    QTest::newRow("10, Return in the box")
        << ""
        << "Command1_2"
        << "10" << How::kReturnInCountBox << "Text2_0" << QString::fromUtf8("В кръга има 10 участници.");
  }

  void focusGoesWhereTheNextCountIsTyped() {
    QFETCH(QString, before);
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(How, how);
    QFETCH(QString, focus);
    QFETCH(QString, words);
    if (!before.isEmpty()) {
      typeCount(countBox(), before);
      press(enter());
      QVERIFY(countBox()->isReadOnly());
    } else {
      typeCount(countBox(), typed);
    }
    auto* pressed = control<QPushButton>(qPrintable(button));
    // The focus where a pupil pressing that way has it.
    if (how == How::kReturnInCountBox) countBox()->setFocus();
    if (how == How::kMouse) description()->setFocus();
    const QString typedBefore = countBox()->text();
    press(pressed, how);

    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(lastWords(), words);
    if (focus != QLatin1String("Text2_0")) return;
    // The text the pupil has to correct, selected whole, untouched.
    if (!words.startsWith(QString::fromUtf8("В кръга"))) {
      QCOMPARE(countBox()->text(), button == QLatin1String("Command1_1") ? QString() : typedBefore);
      QCOMPARE(countBox()->selectedText(), countBox()->text());
    }
    QVERIFY(!countBox()->isReadOnly() || words.startsWith(QString::fromUtf8("В кръга")));
    if (countBox()->isReadOnly()) return;
    // The next keys type the new count over the old and Return takes it.
    QTest::keyClicks(countBox(), QStringLiteral("12"));
    QCOMPARE(countBox()->text(), QStringLiteral("12"));
    QTest::keyClick(countBox(), Qt::Key_Return);
    QCOMPARE(window_->state().List1[josephus::kSurvivorsList].size(), 12U);
    QCOMPARE(lastWords(), QString::fromUtf8("В кръга има 12 участници."));
  }

  // Return (and the keypad's Enter) in the count box does what a click on
  // Enter does, to the last member of the state and the last word said,
  // whatever the count and whether the box is locked; with Enter disabled it
  // does nothing, as a click on it does. The oracle: a second window given
  // the same count and clicked.
  void returnInTheCountBoxIsTheEnterButton_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("stage");  // "typed", "locked" (after Enter) or "counting" (after Count)
    QTest::addColumn<int>("key");
    for (const char* count : {"10", "3", "3e1", "5.5", "2", "abc", "", "4e4"}) {
      QTest::addRow("%s typed", count) << count << "typed" << int(Qt::Key_Return);
      QTest::addRow("%s typed, keypad Enter", count) << count << "typed" << int(Qt::Key_Enter);
    }
    for (const char* count : {"10", "999"}) {
      QTest::addRow("%s locked", count) << count << "locked" << int(Qt::Key_Return);
      QTest::addRow("%s counting", count) << count << "counting" << int(Qt::Key_Return);
    }
  }

  void returnInTheCountBoxIsTheEnterButton() {
    QFETCH(QString, count);
    QFETCH(QString, stage);
    QFETCH(int, key);
    MainWindow twin;
    twin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&twin));
    for (MainWindow* window : {window_.get(), &twin}) {
      auto* box = window->findChild<QLineEdit*>(QStringLiteral("Text2_0"));
      QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1_1")), Qt::LeftButton);
      typeCount(box, count);
      if (stage != QLatin1String("typed"))
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1_2")), Qt::LeftButton);
      if (stage == QLatin1String("counting"))
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1_0")), Qt::LeftButton);
    }
    const josephus::WindowState before = window_->state();
    // A locked count rebuilds the same circle: the words tell the press.
    const josephus::Notice* noticeBefore = window_->findChild<josephus::Announcer*>()->notice();
    countBox()->setFocus();
    QTest::keyClick(countBox(), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QTest::mouseClick(twin.findChild<QPushButton*>(QStringLiteral("Command1_2")), Qt::LeftButton);
    QVERIFY(window_->state() == twin.state());
    QCOMPARE(lastWords(), twin.findChild<josephus::Announcer*>()->text());
    if (stage == QLatin1String("typed")) QVERIFY(window_->state() != before);
#if JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
    QCOMPARE(window_->findChild<josephus::Announcer*>()->notice() == noticeBefore,
             stage == QLatin1String("counting"));
#else
    static_cast<void>(noticeBefore);
#endif
  }

  // A key the count box refuses is told, once, at once: past its limit of
  // three characters (typed or pasted), and any edit while it is locked.
  // What it takes, and keys that edit nothing, are not.
  void refusedKeyIsTold_data() {
    QTest::addColumn<QString>("count");  // in the box before the keys
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("keys");  // characters, or one named key
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("words");  // what is told, or nothing
    const QString full = QString::fromUtf8("Най-много 3 знака.");
    const QString locked = QString::fromUtf8("Броят е заключен до Чисти.");
    QTest::newRow("a fourth digit") << "123" << false << "4"
                                    << "123" << full;
    QTest::newRow("five nines") << "" << false << "99999"
                                << "999" << full;
    QTest::newRow("a blank past the limit") << "123" << false << " "
                                            << "123" << full;
    QTest::newRow("a letter past the limit") << "3e4" << false << "x"
                                             << "3e4" << full;
    QTest::newRow("a paste cut short") << "12" << false << "paste"
                                       << "123" << full;
    QTest::newRow("within the limit") << "1" << false << "23"
                                      << "123"
                                      << "";
    QTest::newRow("over the selection") << "123" << false << "select 9"
                                        << "9"
                                        << "";
    QTest::newRow("Backspace") << "123" << false << "Backspace"
                               << "12"
                               << "";
    QTest::newRow("locked, a digit") << "10" << true << "5"
                                     << "10" << locked;
    QTest::newRow("locked, Backspace") << "10" << true << "Backspace"
                                       << "10" << locked;
    QTest::newRow("locked, Delete") << "10" << true << "Delete"
                                    << "10" << locked;
    QTest::newRow("locked, a paste") << "10" << true << "paste"
                                     << "10" << locked;
    QTest::newRow("locked, Left") << "10" << true << "Left"
                                  << "10"
                                  << "";
    QTest::newRow("locked, Home") << "10" << true << "Home"
                                  << "10"
                                  << "";
    QTest::newRow("locked, select all") << "10" << true << "select"
                                        << "10"
                                        << "";
    QTest::newRow("locked, copy") << "10" << true << "copy"
                                  << "10"
                                  << "";
  }

  void refusedKeyIsTold() {
    QFETCH(QString, count);
    QFETCH(bool, locked);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(QString, words);
    typeCount(countBox(), count);
    if (locked) press(enter());
    QCOMPARE(countBox()->isReadOnly(), locked);
    QApplication::clipboard()->setText(QStringLiteral("345"));
    countBox()->setFocus();
    countBox()->end(false);
    const QString wordsBefore = lastWords();
    if (!words.isEmpty()) QVERIFY(wordsBefore != words);
    const QMap<QString, Qt::Key> named{{QStringLiteral("Backspace"), Qt::Key_Backspace},
                                       {QStringLiteral("Delete"), Qt::Key_Delete},
                                       {QStringLiteral("Left"), Qt::Key_Left},
                                       {QStringLiteral("Home"), Qt::Key_Home}};
    if (keys == QLatin1String("paste")) {
      QTest::keyClick(countBox(), Qt::Key_V, Qt::ControlModifier);
    } else if (keys == QLatin1String("copy")) {
      QTest::keyClick(countBox(), Qt::Key_C, Qt::ControlModifier);
    } else if (keys.startsWith(QLatin1String("select"))) {
      QTest::keyClick(countBox(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(countBox(), keys.mid(7));
    } else if (named.contains(keys)) {
      if (keys == QLatin1String("Delete")) countBox()->home(false);
      QTest::keyClick(countBox(), named.value(keys));
    } else {
      QTest::keyClicks(countBox(), keys);
    }
    QCOMPARE(countBox()->text(), after);
    QCOMPARE(lastWords(), words.isEmpty() ? wordsBefore : words);
#if !JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
    if (!words.isEmpty()) QCOMPARE(told.last().politeness, QAccessible::AnnouncementPoliteness::Assertive);
#endif
  }

  // A held key's repeats past the limit are not told again: one refusal
  // said however long the key is held; a new press is told again.
  void heldKeyIsToldOnce() {
    typeCount(countBox(), QStringLiteral("123"));
    const auto press = [&](bool repeat) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"), repeat);
      QApplication::sendEvent(countBox(), &key);
    };
    press(false);
    QCOMPARE(lastWords(), QString::fromUtf8("Най-много 3 знака."));
#if JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
    const QPointer<josephus::Notice> first = window_->findChild<josephus::Announcer*>()->notice();
    for (int i = 0; i < 5; ++i) press(true);
    QCOMPARE(window_->findChild<josephus::Announcer*>()->notice(), first.data());
    press(false);
    QVERIFY(window_->findChild<josephus::Announcer*>()->notice() != first.data());
#else
    const qsizetype before = told.size();
    for (int i = 0; i < 5; ++i) press(true);
    QCOMPARE(told.size(), before);
    press(false);
    QCOMPARE(told.size(), before + 1);
#endif
    QCOMPARE(countBox()->text(), QStringLiteral("123"));
  }

  // What assistive technology writes into the box is cut at the limit as
  // typing is, but it is the writer's to tell: the window says nothing.
  void accessibilityWriteIsNotTold() {
    typeCount(countBox(), QStringLiteral("12"));
    QAccessibleEditableTextInterface* edit =
        QAccessible::queryAccessibleInterface(countBox())->editableTextInterface();
    QVERIFY(edit != nullptr);
    edit->insertText(2, QStringLiteral("345"));
    QCOMPARE(countBox()->text(), QStringLiteral("123"));
    QCOMPARE(lastWords(), QString());
  }

  void reportingPressMovesTheFocusToTheReport_data() {
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("keyboard") << false;
    QTest::newRow("mouse") << true;
  }
  void reportingPressMovesTheFocusToTheReport() {
    QFETCH(bool, byMouse);
    count()->setFocus();
    for (int i = 1; i <= 40; ++i) {
      if (i == 40) QCOMPARE(said(), QString::fromUtf8("Отпада 35. Остават 2."));
      if (byMouse) {
        QTest::mouseClick(count(), Qt::LeftButton);
      } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
      }
      QCOMPARE(QApplication::focusWidget(), i < 40 ? static_cast<QWidget*>(count()) : description());
    }
    QVERIFY(!count()->isEnabled());
    QVERIFY(description()->toPlainText().startsWith(QString::fromUtf8("Останалите номера в кръга са:")));
    QCOMPARE(said(), kReportSaid);
  }

  void pressWithoutFocusLeavesTheFocus() {
    // A press that does not come from the focused button (an assistive
    // technology's action, say) moves nobody.
    survivors()->setFocus();
    for (int i = 0; i < 40; ++i) count()->click();
    QVERIFY(!count()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), survivors());
    QCOMPARE(said(), kReportSaid);
  }

  void countBoxIsReadWhole() {
    QAccessibleTextInterface* text = countBoxText();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), 2);
    for (int offset = 0; offset <= 2; ++offset) {
      int start = -1;
      int end = -1;
      QCOMPARE(text->attributes(offset, &start, &end), QString());
      QCOMPARE(start, 0);
      QCOMPARE(end, 2);
      // Every boundary at every offset answers, the end of the text too.
      for (const auto boundary :
           {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
            QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
        const QString at = text->textAtOffset(offset, boundary, &start, &end);
        QCOMPARE(at, text->text(start, end));
        if (boundary == QAccessible::CharBoundary) {
          QCOMPARE(at, countBox()->text().mid(offset, 1));
        } else if (boundary != QAccessible::WordBoundary || offset < 2) {
          QCOMPARE(at, QStringLiteral("41"));
        }
      }
    }
    countBox()->selectAll();
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(text->selectionCount(), 1);
    QCOMPARE(text->text(start, end), QStringLiteral("41"));
  }
};

QTEST_MAIN(ScreenReaderTest)
#include "screen_reader_test.moc"
