// The window with Qt's accessibility bridge on, on a virtual X display with
// the accessibility bus (the offscreen platform never turns accessibility
// on, so no events flow there). A recorder in place of the bridge sees
// every event the window sends, as a screen reader would receive it.

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "window/main_window.h"
#include "window_fixture.h"

namespace {

struct Seen {
  QAccessible::Event type;
  QAccessible::Role role;
  QString name;
};

// Qt's update handler takes no context, so the recorder writes here.
QList<Seen> seen;

void Record(QAccessibleEvent* event) {
  QAccessibleInterface* face = event->accessibleInterface();
  seen.append({event->type(), face != nullptr ? face->role() : QAccessible::NoRole,
               face != nullptr ? face->text(QAccessible::Name) : QString{}});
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

  void windowIsAFrame() {
    QCOMPARE(QAccessible::queryAccessibleInterface(window_.get())->role(), QAccessible::Window);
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
    QVERIFY2(seen.size() <= 8, qPrintable(QString::number(seen.size())));
    const auto listReset = std::ranges::count_if(seen, [](const Seen& event) {
      return event.type == QAccessible::TableModelChanged && event.role == QAccessible::List;
    });
    QCOMPARE(listReset, 1);
  }

  void arrowingReachesEachRow() {
    QApplication::setActiveWindow(window_.get());
    survivors()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(survivors()->hasFocus());
    for (const auto& [key, row] : {std::pair{Qt::Key_Down, "2"}, std::pair{Qt::Key_Down, "3"},
                                   std::pair{Qt::Key_End, "41"}, std::pair{Qt::Key_Home, "1"}}) {
      seen.clear();
      QTest::keyClick(survivors(), key);
      const bool focused = std::ranges::any_of(seen, [&](const Seen& event) {
        return event.type == QAccessible::Focus && event.role == QAccessible::ListItem &&
               event.name == QLatin1String(row);
      });
      QVERIFY2(focused, row);
    }
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
