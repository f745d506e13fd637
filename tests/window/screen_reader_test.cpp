// What the window gives a screen reader, on the offscreen platform: the
// sentence said after each kind of press, where the focus goes when the
// report is written, and the count box read whole through the
// accessibility interface.

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "window/announcer.h"
#include "window/main_window.h"
#include "window_fixture.h"

using josephus::MainWindow;

namespace {

const QString kReportSaid = QString::fromUtf8("Останалите номера в кръга са: 16 31");

}  // namespace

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

  // What the announcer said last, as assistive technology reads it.
  QString said() const {
    QAccessibleInterface* face =
        QAccessible::queryAccessibleInterface(window_->findChild<josephus::Announcer*>());
    return face != nullptr ? face->text(QAccessible::Name) : QStringLiteral("(no announcer)");
  }

 private slots:
  void init() { QVERIFY(openWindow()); }
  void cleanup() { window_.reset(); }

  void announcementAfterEachKindOfPress() {
    auto* announcer = window_->findChild<josephus::Announcer*>();
    QVERIFY(announcer != nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(announcer);
    QVERIFY(face != nullptr);
    QCOMPARE(face->role(), QAccessible::Notification);
    QCOMPARE(face->parent(), QAccessible::queryAccessibleInterface(window_.get()));

    QCOMPARE(face->text(QAccessible::Name), QString());

    press(count());
    QCOMPARE(said(), QString::fromUtf8("Отпада 3. Остават 40."));
    press(count());
    QCOMPARE(said(), QString::fromUtf8("Отпада 6. Остават 39."));
    press(clear());
    QCOMPARE(said(), QString::fromUtf8("Кръгът е празен."));
    // A refused count says why.
    countBox()->setFocus();
    QTest::keyClicks(countBox(), QStringLiteral("2"));
    press(enter());
    QCOMPARE(said(), QString::fromUtf8("Броят трябва да е поне 3."));
    countBox()->setFocus();
    QTest::keyClick(countBox(), Qt::Key_Backspace);
    QTest::keyClicks(countBox(), QStringLiteral("12"));
    press(enter());
    QCOMPARE(said(), QString::fromUtf8("В кръга има 12 участници."));
    // Nothing of it is shown.
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
      if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) QVERIFY(!box->toPlainText().contains(said()));
    }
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
