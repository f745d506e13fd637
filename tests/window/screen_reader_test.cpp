// What the window gives a screen reader, on the offscreen platform: the
// sentence said after each kind of press and how urgently, where the focus
// goes when the report is written, and the count box read whole through the
// accessibility interface.

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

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
