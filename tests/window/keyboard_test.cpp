// The keyboard as X gives it, on a virtual display of the test's own (its
// layout is changed here): real key events from xdotool, pressed by key
// code where a layout puts no Latin letter, under the US layout and
// Bulgarian ones. The editing shortcuts work in the count box and the
// description box whatever the layout; Shift+F10 and the Menu key open the
// boxes' context menus on their first item; tabbing through the count box
// tells assistive technology of its selection only with the focus; Return
// in the count box presses Enter, a refused count and Clear bring the focus
// back to it, and a key it refuses is told. Qt's
// accessibility bridge is on (with_accessibility_bus.sh), and a recorder
// below the window's handlers sees what the bridge would be sent.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStyle>
#include <QtTest>

#include "window/announcer.h"
#include "window/qt_faults.h"
#include "window/qt_translation.h"
#include "window_fixture.h"

namespace {

struct Seen {
  QAccessible::Event type;
  QAccessible::Role role;
  QObject* object;
  QString words;  // of the window's announcements
};
QList<Seen> seen;  // Qt's update handler takes no context

void Record(QAccessibleEvent* event) {
  QAccessibleInterface* face = event->accessibleInterface();
  QString words;
#if JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
  if (const auto* notice = qobject_cast<const josephus::Notice*>(event->object());
      notice != nullptr && event->type() == QAccessible::ObjectShow)
    words = notice->text();
#else
  if (event->type() == QAccessible::Announcement)
    words = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
  seen.append({event->type(), face != nullptr ? face->role() : QAccessible::NoRole, event->object(), words});
}

// What assistive technology was told, in order, of the focus ("focus" and the
// control's name) and the window's words.
QStringList Told() {
  QStringList told;
  for (const Seen& event : seen) {
    if (!event.words.isEmpty()) told << event.words;
    if (event.type == QAccessible::Focus && event.object != nullptr)
      told << QStringLiteral("focus ") + event.object->objectName();
  }
  return told;
}

// X key codes of the PC keyboard's keys (Linux's numbers plus 8): the
// letters where the US layout prints A, C, V, X and Z.
const QMap<QString, QString> kKeyCodes{{QStringLiteral("A"), QStringLiteral("38")},
                                       {QStringLiteral("C"), QStringLiteral("54")},
                                       {QStringLiteral("V"), QStringLiteral("55")},
                                       {QStringLiteral("X"), QStringLiteral("53")},
                                       {QStringLiteral("Z"), QStringLiteral("52")}};

bool Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    qWarning("%s %s failed: %s", qPrintable(program), qPrintable(arguments.join(QLatin1Char(' '))),
             process.readAllStandardError().constData());
    return false;
  }
  return true;
}

// Presses keys as xdotool names them; "ctrl+A" is Ctrl with the key that
// carries A on a US keyboard, by its key code, whatever the layout puts on
// it (xdotool would otherwise lend a spare key code an A of its own).
bool Press(const QString& keys) {
  QStringList names;
  for (const QString& key : keys.split(QLatin1Char(' '))) {
    QString name = key;
    if (name.startsWith(QLatin1String("ctrl+")) && kKeyCodes.contains(name.mid(5)))
      name = QStringLiteral("ctrl+") + kKeyCodes.value(name.mid(5));
    names << name;
  }
  return Run(QStringLiteral("xdotool"),
             QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + names);
}

}  // namespace

class KeyboardTest : public josephus::testing::WindowFixture {
  Q_OBJECT

 private:
  // Sets the display's layout and waits until the window's keyboard has it:
  // the A key types `letter` into the count box.
  bool useLayout(const QString& layout, const QChar letter) {
    QStringList arguments{QStringLiteral("-layout"), layout.section(QLatin1Char(' '), 0, 0)};
    if (layout.contains(QLatin1Char(' ')))
      arguments << QStringLiteral("-variant") << layout.section(QLatin1Char(' '), 1);
    // The first layout loaded on a new display was refused now and then
    // ("Error loading new keyboard description"); a second try loads it.
    if (!QTest::qWaitFor([&] { return Run(QStringLiteral("setxkbmap"), arguments); }, 5000)) return false;
    countBox()->setFocus();
    return QTest::qWaitFor(
        [&] {
          countBox()->clear();
          if (!Press(QStringLiteral("38"))) return false;
          QTest::qWait(100);
          return countBox()->text() == QString(letter);
        },
        10000);
  }

  QAccessible::UpdateHandler bridge_ = nullptr;

 private slots:
  void initTestCase() {
    QVERIFY(josephus::LoadQtTranslation(*QCoreApplication::instance()));
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
  }
  void init() {
    seen.clear();
    // Below the window's handlers, which go in with the window.
    bridge_ = QAccessible::installUpdateHandler(&Record);
    QVERIFY(openWindow());
  }
  void cleanup() {
    QApplication::processEvents();
    window_.reset();
    QAccessible::installUpdateHandler(bridge_);
  }

  void editingShortcutsInEveryLayout_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("letterOnA");  // what the A key types there
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");  // the count box's text afterwards
    const QList<std::pair<QString, QString>> layouts{{QStringLiteral("us"), QStringLiteral("a")},
                                                     {QStringLiteral("bg"), QString::fromUtf8("ь")},
                                                     {QStringLiteral("bg phonetic"), QString::fromUtf8("а")},
                                                     {QStringLiteral("bg,us"), QString::fromUtf8("ь")}};
    const QList<std::pair<QString, QString>> cases{
        {QStringLiteral("1 2 ctrl+A 7"), QStringLiteral("7")},
        {QStringLiteral("1 2 ctrl+A ctrl+X"), QString()},
        {QStringLiteral("1 2 ctrl+A ctrl+X 3 ctrl+V"), QStringLiteral("312")},
        // Copied whole, pasted after itself: the box keeps three characters.
        {QStringLiteral("1 2 ctrl+A ctrl+C End ctrl+V"), QStringLiteral("121")},
        {QStringLiteral("1 2 ctrl+A 7 ctrl+Z"), QStringLiteral("12")},
    };
    for (const auto& [layout, letter] : layouts) {
      for (const auto& [keys, expected] : cases)
        QTest::addRow("%s: %s", qPrintable(layout), qPrintable(keys)) << layout << letter << keys << expected;
    }
  }

  void editingShortcutsInEveryLayout() {
    QFETCH(QString, layout);
    QFETCH(QString, letterOnA);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QVERIFY2(useLayout(layout, letterOnA.at(0)), qPrintable(countBox()->text()));
    countBox()->clear();
    // Tab last: once it has moved the focus on, every key before it is in.
    QVERIFY(Press(keys + QStringLiteral(" Tab")));
    QTRY_VERIFY(clear()->hasFocus());
    QCOMPARE(countBox()->text(), expected);
    QCOMPARE(window_->state().Text2[0].text, expected.toStdString());
  }

  // The description box is read-only: Ctrl+A and Ctrl+C copy all of it.
  void descriptionCopiesInEveryLayout_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("letterOnA");
    QTest::newRow("us") << "us"
                        << "a";
    QTest::newRow("bg") << "bg" << QString::fromUtf8("ь");
    QTest::newRow("bg phonetic") << "bg phonetic" << QString::fromUtf8("а");
  }

  void descriptionCopiesInEveryLayout() {
    QFETCH(QString, layout);
    QFETCH(QString, letterOnA);
    QVERIFY(useLayout(layout, letterOnA.at(0)));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    description()->setFocus();
    QVERIFY(Press(QStringLiteral("ctrl+A ctrl+C")));
    QTRY_COMPARE(QApplication::clipboard()->text(), description()->toPlainText());
    QVERIFY(description()->toPlainText().size() > 20);
  }

  // Both keys open a box's menu where its text cursor is, on the item Down
  // would choose first, which assistive technology is told has the focus.
  void menuKeysOpenTheMenuOnItsFirstItem_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    for (const char* box : {"Text2_0", "Text1_0"}) {
      for (const char* keys : {"shift+F10", "Menu"}) QTest::addRow("%s, %s", box, keys) << box << keys;
    }
  }

  void menuKeysOpenTheMenuOnItsFirstItem() {
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QVERIFY(useLayout(QStringLiteral("bg"), QChar(0x44C)));
    countBox()->setText(QStringLiteral("41"));
    QWidget* target = control<QWidget>(qPrintable(box));
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    seen.clear();
    QVERIFY(Press(keys));
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QTRY_VERIFY(menu->activeAction() != nullptr);
    // The first item Down would reach.
    const bool disabledToo =
        menu->style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, menu) != 0;
    QAction* first = nullptr;
    for (QAction* action : menu->actions()) {
      if (first == nullptr && !action->isSeparator() && action->isVisible() &&
          (action->isEnabled() || disabledToo))
        first = action;
    }
    QCOMPARE(menu->activeAction(), first);
    // At the box's text cursor, not wherever the pointer is.
    QVERIFY(QRect(target->mapToGlobal(QPoint(0, 0)), target->size()).contains(menu->geometry().topLeft()));
    const bool told = std::ranges::any_of(seen, [&](const Seen& event) {
      return event.type == QAccessible::Focus && event.object == menu && event.role == QAccessible::MenuItem;
    });
    QVERIFY(told);
    QVERIFY(Press(QStringLiteral("Escape")));
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QTRY_VERIFY(target->hasFocus());
  }

  // Return in the count box presses Enter: the circle is built and told, the
  // focus stays in the box. A refused count, pressed from Enter or from the
  // box, and Clear put the focus in the count box, its text selected, before
  // the words are told, so that a screen reader says where the pupil is and
  // then why; the next keys type the new count.
  void returnAndRefusalsWithRealKeys_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("keys");   // pressed in the count box
    QTest::addColumn<QString>("focus");  // afterwards
    QTest::addColumn<QString>("told");   // after the keys, focus and words
    const QString tooFew = QString::fromUtf8("Броят трябва да е поне 3.");
    QTest::newRow("Return takes 12") << "12"
                                     << "Return"
                                     << "Text2_0" << QString::fromUtf8("В кръга има 12 участници.");
    QTest::newRow("keypad Enter takes 12") << "12"
                                           << "KP_Enter"
                                           << "Text2_0" << QString::fromUtf8("В кръга има 12 участници.");
    QTest::newRow("Return refuses 2") << "2"
                                      << "Return"
                                      << "Text2_0" << tooFew;
    QTest::newRow("Enter refuses 2") << "2"
                                     << "Tab Tab Return"
                                     << "Text2_0"
                                     << "focus Command1_1|focus Command1_2|focus Text2_0|" + tooFew;
    QTest::newRow("Enter refuses x") << "x"
                                     << "Tab Tab space"
                                     << "Text2_0"
                                     << "focus Command1_1|focus Command1_2|focus Text2_0|" +
                                            QString::fromUtf8("Броят трябва да е число.");
    QTest::newRow("Enter takes 10") << "10"
                                    << "Tab Tab space"
                                    << "Command1_2"
                                    << "focus Command1_1|focus Command1_2|" +
                                           QString::fromUtf8("В кръга има 10 участници.");
    QTest::newRow("Clear") << "10"
                           << "Tab space"
                           << "Text2_0"
                           << "focus Command1_1|focus Text2_0|" + QString::fromUtf8("Кръгът е празен.");
  }

  void returnAndRefusalsWithRealKeys() {
    QFETCH(QString, count);
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    QFETCH(QString, told);
    QVERIFY(useLayout(QStringLiteral("us"), QLatin1Char('a')));
    countBox()->setText(count);
    countBox()->setFocus();
    QTRY_VERIFY(countBox()->hasFocus());
    seen.clear();
    QVERIFY(Press(keys));
    QTRY_COMPARE(Told().join(QLatin1Char('|')), told);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    if (focus == QLatin1String("Text2_0") && !countBox()->isReadOnly()) {
      QCOMPARE(countBox()->selectedText(), countBox()->text());
      QVERIFY(Press(QStringLiteral("1 5 Return")));
      QTRY_COMPARE(window_->state().List1[josephus::kSurvivorsList].size(), 15U);
    }
  }

  // Each key the count box refuses is told once, as it is pressed: past the
  // limit, and any edit of a locked box; the box's text stays.
  void refusedKeysWithRealKeys_data() {
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");  // the box's afterwards
    QTest::addColumn<int>("refusals");
    QTest::newRow("five nines") << false << "9 9 9 9 9"
                                << "999" << 2;
    QTest::newRow("three nines") << false << "9 9 9"
                                 << "999" << 0;
    QTest::newRow("locked: 5, BackSpace, Delete") << true << "5 BackSpace Home Delete"
                                                  << "41" << 3;
    QTest::newRow("locked: Left, Home, End") << true << "Left Home End"
                                             << "41" << 0;
  }

  void refusedKeysWithRealKeys() {
    QFETCH(bool, locked);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, refusals);
    QVERIFY(useLayout(QStringLiteral("us"), QLatin1Char('a')));
    countBox()->clear();
    if (locked) {
      countBox()->setText(QStringLiteral("41"));
      enter()->click();
      QVERIFY(countBox()->isReadOnly());
    }
    countBox()->setFocus();
    QTRY_VERIFY(countBox()->hasFocus());
    seen.clear();
    // Tab last: once it has moved the focus on, every key before it is in.
    QVERIFY(Press(keys + QStringLiteral(" Tab")));
    QTRY_VERIFY(clear()->hasFocus());
    QCOMPARE(countBox()->text(), text);
    const QString words = QString::fromUtf8(locked ? "Броят е заключен до Чисти." : "Най-много 3 знака.");
    QStringList expected(refusals, words);
    expected << QStringLiteral("focus Command1_1");
    QCOMPARE(Told(), expected);
  }

  // Tabbing into the count box selects its text, and out of it clears the
  // selection, as before; assistive technology hears of neither apart from
  // the focus. A selection the user makes there is still told.
  void countBoxSelectionIsToldOnlyWithTheFocus() {
    QVERIFY(useLayout(QStringLiteral("us"), QLatin1Char('a')));
    countBox()->setText(QStringLiteral("41"));
    count()->setFocus();
    QTRY_VERIFY(count()->hasFocus());
    const auto aboutCountBox = [&](QAccessible::Event type) {
      return std::ranges::count_if(
          seen, [&](const Seen& event) { return event.object == countBox() && event.type == type; });
    };
    seen.clear();
    QVERIFY(Press(QStringLiteral("Tab")));
    QTRY_VERIFY(countBox()->hasFocus());
    QTRY_COMPARE(aboutCountBox(QAccessible::Focus), 1);
    QCOMPARE(countBox()->selectedText(), QStringLiteral("41"));
    QCOMPARE(aboutCountBox(QAccessible::TextSelectionChanged), 0);
    QCOMPARE(aboutCountBox(QAccessible::TextCaretMoved), 0);

    QVERIFY(Press(QStringLiteral("shift+Left")));
    QTRY_COMPARE(countBox()->selectedText(), QStringLiteral("4"));
    QCOMPARE(aboutCountBox(QAccessible::TextSelectionChanged), 1);

    seen.clear();
    QVERIFY(Press(QStringLiteral("Tab")));
    QTRY_VERIFY(clear()->hasFocus());
    QCOMPARE(countBox()->hasSelectedText(), false);
    QCOMPARE(aboutCountBox(QAccessible::TextSelectionChanged), 0);
    const bool focusMoved = std::ranges::any_of(
        seen, [&](const Seen& event) { return event.type == QAccessible::Focus && event.object == clear(); });
    QVERIFY(focusMoved);
    // The window's handlers are out of the way again.
    QVERIFY(QAccessible::installUpdateHandler(&Record) == &Record);
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
