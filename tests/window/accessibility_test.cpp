// The window with Qt's accessibility bridge on, on a virtual X display with
// the accessibility bus (the offscreen platform never turns accessibility
// on, so no events flow there). A recorder in place of the bridge sees
// every event the window sends, as a screen reader would receive it.

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "window/main_window.h"
#include "window/qt_faults.h"
#include "window_fixture.h"

namespace {

struct Seen {
  QAccessible::Event type;
  QAccessible::Role role;
  QString name;
  QObject* object;
};

// Qt's update handler takes no context, so the recorder writes here.
QList<Seen> seen;

void Record(QAccessibleEvent* event) {
  QAccessibleInterface* face = event->accessibleInterface();
  seen.append({event->type(), face != nullptr ? face->role() : QAccessible::NoRole,
               face != nullptr ? face->text(QAccessible::Name) : QString{}, event->object()});
}

}  // namespace

class AccessibilityTest : public josephus::testing::WindowFixture {
  Q_OBJECT

 private:
  void startGame(const QString& text) {
    QTest::mouseClick(control<QPushButton>("Command1_1"), Qt::LeftButton);
    QTest::keyClicks(control<QLineEdit>("Text2_0"), text);
    QTest::mouseClick(control<QPushButton>("Command1_2"), Qt::LeftButton);
  }

  QAccessible::UpdateHandler bridge_ = nullptr;

 private slots:
  void initTestCase() {
    // The bridge turns on once it has found the accessibility bus.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
  }

  void init() {
    QVERIFY(openWindow());
    seen.clear();
    bridge_ = QAccessible::installUpdateHandler(&Record);
  }

  void cleanup() {
    QAccessible::installUpdateHandler(bridge_);
    window_.reset();
  }

  // A press tells of the changed list once, not once per row.
  void pressSendsAFewEventsWhateverTheCircle_data() {
    QTest::addColumn<QString>("circle");
    QTest::newRow("41") << "41";
    QTest::newRow("999") << "999";
    QTest::newRow("30000") << "3e4";
  }

  void pressSendsAFewEventsWhateverTheCircle() {
    QFETCH(QString, circle);
    startGame(circle);
    seen.clear();
    QTest::mouseClick(count(), Qt::LeftButton);
    const auto listResets = [] {
      return std::ranges::count_if(seen, [](const Seen& event) {
        return event.type == QAccessible::TableModelChanged && event.role == QAccessible::List;
      });
    };
    // Qt may tell of a long list's change from the event loop, after the
    // click has returned; once told, nothing more may follow.
    QTRY_COMPARE(listResets(), 1);
    QTest::qWait(200);
    QCOMPARE(listResets(), 1);
    QVERIFY2(seen.size() <= 8, qPrintable(QString::number(seen.size())));
    // One announcement, which a screen reader speaks: an announcement event
    // of the window, or where Qt has none, the announcer's notification
    // showing itself (and never both).
    const auto notified = std::ranges::count_if(
        seen, [](const Seen& event) { return event.role == QAccessible::Notification; });
#if !JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
    const auto announced = std::ranges::count_if(seen, [this](const Seen& event) {
      return event.type == QAccessible::Announcement && event.object == window_.get();
    });
    QCOMPARE(notified, 0);
#else
    const auto announced = std::ranges::count_if(seen, [](const Seen& event) {
      return event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification;
    });
    QCOMPARE(notified, 1);
#endif
    QCOMPARE(announced, 1);
  }

  void arrowingReachesEachRow() {
    QVERIFY(activate());
    survivors()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(survivors()->hasFocus());
    for (const auto& [key, row] : {std::pair{Qt::Key_Down, "2"}, std::pair{Qt::Key_Down, "3"},
                                   std::pair{Qt::Key_End, "41"}, std::pair{Qt::Key_Home, "1"}}) {
      seen.clear();
      QTest::keyClick(survivors(), key);
      // A copy: Clang 14 cannot capture a structured binding in a lambda.
      const QLatin1String expected(row);
      const bool focused = std::ranges::any_of(seen, [&](const Seen& event) {
        return event.type == QAccessible::Focus && event.role == QAccessible::ListItem &&
               event.name == expected;
      });
      QVERIFY2(focused, row);
    }
  }

  // A press leaves the count box as it was, and says nothing about it.
  void pressSendsNothingForTheCountBox() {
    for (int press = 0; press < 3; ++press) QTest::mouseClick(count(), Qt::LeftButton);
    QCOMPARE(window_->state().Remaining, 38);
    const auto aboutCountBox =
        std::ranges::count_if(seen, [&](const Seen& event) { return event.object == countBox(); });
    QCOMPARE(aboutCountBox, 0);
  }

  // Coming into the list, the screen reader hears the current row after the
  // list itself: the top row the first time, later the row the user left.
  void tabbingIntoTheListTellsTheCurrentRow() {
    QVERIFY(activate());
    const auto lastFocus = [] {
      const auto focus = std::ranges::find_if(
          seen.crbegin(), seen.crend(), [](const Seen& event) { return event.type == QAccessible::Focus; });
      return focus == seen.crend() ? QString()
                                   : QString::number(focus->role) + QLatin1Char(' ') + focus->name;
    };
    const QString row = QString::number(QAccessible::ListItem) + QLatin1Char(' ');
    enter()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(enter(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), survivors());
    QTRY_COMPARE(lastFocus(), row + QStringLiteral("1"));
    QTest::keyClick(survivors(), Qt::Key_Down);
    QTest::keyClick(survivors(), Qt::Key_Down);
    QTest::keyClick(survivors(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), description());
    seen.clear();
    QTest::keyClick(description(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), survivors());
    QTRY_COMPARE(lastFocus(), row + QStringLiteral("3"));
    const bool listFirst = std::ranges::any_of(seen, [](const Seen& event) {
      return event.type == QAccessible::Focus && event.role == QAccessible::List;
    });
    QVERIFY(listFirst);
  }

  // The list's help text is no second name (Orca 48 speaks a help text);
  // emptied by Clear it describes itself as empty, and told so once.
  void listHelpAndEmptiness() {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(survivors());
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Номер"));
    QCOMPARE(list->text(QAccessible::Help), QString());
    QCOMPARE(list->text(QAccessible::Description), QString());
    QTest::mouseClick(control<QPushButton>("Command1_1"), Qt::LeftButton);
    QCOMPARE(list->text(QAccessible::Description), QStringLiteral("празен"));
    const auto described = [this] {
      return std::ranges::count_if(seen, [this](const Seen& event) {
        return event.type == QAccessible::DescriptionChanged && event.object == survivors();
      });
    };
    QCOMPARE(described(), 1);
    QTest::mouseClick(control<QPushButton>("Command1_1"), Qt::LeftButton);
    QCOMPARE(described(), 1);
    startGame(QStringLiteral("5"));
    QCOMPARE(list->text(QAccessible::Description), QString());
    QCOMPARE(described(), 2);
  }

  // A refused write to a read-only box leaves no trace: no change and no event.
  void refusedWritesSendNoEvents() {
    for (QPlainTextEdit* box : {description(), control<QPlainTextEdit>("Text1_1")}) {
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
      face->editableTextInterface()->insertText(0, QString(100000, QLatin1Char('x')));
      face->editableTextInterface()->deleteText(0, 10);
      face->setText(QAccessible::Value, QStringLiteral("x"));
    }
    QApplication::processEvents();
    const auto aboutTextBoxes = std::ranges::count_if(
        seen, [&](const Seen& event) { return qobject_cast<QPlainTextEdit*>(event.object) != nullptr; });
    QCOMPARE(aboutTextBoxes, 0);
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
