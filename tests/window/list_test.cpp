// The survivors list as its view is told of each press, on the offscreen
// platform: Qt's model tester watches the model, the eliminations are those
// of the worked games, and the box is measured at the scale it runs at
// (the suite runs once per QT_SCALE_FACTOR).

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "window/main_window.h"
#include "window_fixture.h"

namespace {

QStringList Rows(const QListView* list) {
  QStringList rows;
  for (int row = 0; row < list->model()->rowCount(); ++row)
    rows << list->model()->index(row, 0).data().toString();
  return rows;
}

QString CurrentRow(const QListView* list) { return list->currentIndex().data().toString(); }

// What a widget showed each time it was painted while this lives: a value
// read at each of its paint events.
class AtEachPaint : public QObject {
 public:
  AtEachPaint(QWidget& widget, std::function<int()> read) : widget_(widget), read_(std::move(read)) {
    widget_.installEventFilter(this);
  }
  ~AtEachPaint() override { widget_.removeEventFilter(this); }
  AtEachPaint(const AtEachPaint&) = delete;
  AtEachPaint& operator=(const AtEachPaint&) = delete;

  [[nodiscard]] const std::vector<int>& seen() const noexcept { return seen_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &widget_ && event->type() == QEvent::Paint) seen_.push_back(read_());
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& widget_;
  std::function<int()> read_;
  std::vector<int> seen_;
};

}  // namespace

class ListTest : public josephus::testing::WindowFixture {
  Q_OBJECT

 private:
  void startGame(const QString& text) {
    QTest::mouseClick(clear(), Qt::LeftButton);
    QTest::keyClicks(countBox(), text);
    QTest::mouseClick(enter(), Qt::LeftButton);
    QCOMPARE(countBox()->text(), text);
  }

  void pressCount() { QTest::mouseClick(count(), Qt::LeftButton); }

  // The row at the bottom of the view, scrolled to the end as End does.
  void scrollToEnd() {
    QScrollBar* bar = survivors()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
  }

 private slots:
  void init() { QVERIFY(openWindow()); }
  void cleanup() { window_.reset(); }

  void eliminationRemovesItsOneRow_data() {
    QTest::addColumn<QString>("circle");
    QTest::addColumn<QStringList>("eliminated");  // in order
    QTest::addColumn<QStringList>("left");        // when the game is played out, else empty
    QTest::newRow("41") << "41"
                        << QString(
                               "3 6 9 12 15 18 21 24 27 30 33 36 39 1 5 10 14 19 23 28 32 37 41 7 13 20 26 "
                               "34 40 8 17 29 38 11 25 2 22 4 35")
                               .split(' ')
                        << QStringList{"16", "31"};
    QTest::newRow("10") << "10" << QString("3 6 9 2 7 1 8 5").split(' ') << QStringList{"4", "10"};
    QTest::newRow("5.0") << "5.0" << QString("3 1 5").split(' ') << QStringList{"2", "4"};
    QTest::newRow("999, first presses") << "999" << QString("3 6 9 12 15").split(' ') << QStringList{};
    QTest::newRow("30000, first presses") << "3e4" << QString("3 6 9 12 15").split(' ') << QStringList{};
  }

  void eliminationRemovesItsOneRow() {
    QFETCH(QString, circle);
    QFETCH(QStringList, eliminated);
    QFETCH(QStringList, left);
    startGame(circle);
    QAbstractItemModel* model = survivors()->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList leaving;  // each removed row's text, read while the view is told
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [&](const QModelIndex&, int first, int last) {
              for (int row = first; row <= last; ++row) leaving << model->index(row, 0).data().toString();
            });
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy layout(model, &QAbstractItemModel::layoutChanged);
    for (const QString& number : eliminated) {
      QStringList expected = Rows(survivors());
      QVERIFY(expected.removeOne(number));
      leaving.clear();
      removed.clear();
      pressCount();
      QCOMPARE(leaving, QStringList{number});
      QCOMPARE(removed.size(), 1);
      QCOMPARE(Rows(survivors()), expected);
    }
    QCOMPARE(reset.size(), 0);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(layout.size(), 0);
    if (left.isEmpty()) return;
    QCOMPARE(Rows(survivors()), left);
    // The report leaves the list as it stands, and the view is told nothing.
    removed.clear();
    pressCount();
    QVERIFY(!count()->isEnabled());
    QCOMPARE(Rows(survivors()), left);
    QCOMPARE(removed.size(), 0);
    QCOMPARE(reset.size(), 0);
  }

  void enterAndClearMakeTheListAnew() {
    QAbstractItemModel* model = survivors()->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    pressCount();
    QTest::mouseClick(clear(), Qt::LeftButton);
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model->rowCount(), 0);
    QTest::keyClicks(countBox(), QStringLiteral("7"));
    QTest::mouseClick(enter(), Qt::LeftButton);
    QCOMPARE(reset.size(), 2);
    QCOMPARE(Rows(survivors()), QString("1 2 3 4 5 6 7").split(' '));
    // A refused count empties the list too: one too small, one not whole.
    for (const QString& refused : {QStringLiteral("2"), QStringLiteral("5.5")}) {
      QTest::mouseClick(clear(), Qt::LeftButton);
      QTest::keyClicks(countBox(), refused);
      QTest::mouseClick(enter(), Qt::LeftButton);
      QCOMPARE(model->rowCount(), 0);
      QVERIFY(!count()->isEnabled());
      QVERIFY(!countBox()->isReadOnly());
    }
  }

  // The view keeps its current row on the same number while others go; when
  // the current number itself goes, the next one takes its place.
  void currentRowFollowsItsNumber() {
    survivors()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(survivors(), Qt::Key_Down);
    QCOMPARE(CurrentRow(survivors()), QStringLiteral("2"));
    pressCount();  // 3 goes, below the current row
    QCOMPARE(CurrentRow(survivors()), QStringLiteral("2"));
    QTest::keyClicks(survivors(), QStringLiteral("8"));
    QCOMPARE(CurrentRow(survivors()), QStringLiteral("8"));
    pressCount();  // 6 goes, above it
    QCOMPARE(CurrentRow(survivors()), QStringLiteral("8"));
    QCOMPARE(survivors()->currentIndex().row(), 5);
    survivors()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(survivors(), Qt::Key_Down);
    QCOMPARE(CurrentRow(survivors()), QStringLiteral("9"));
    pressCount();  // 9 itself goes
    QCOMPARE(CurrentRow(survivors()), QStringLiteral("10"));
  }

  // The release of a press is painted with its result, whatever the circle:
  // the button is never painted released over the list as it was (Qt paints
  // it before it says clicked), and the list is painted changed. Rounds the
  // window system adds on a loaded machine paint the same; how many rounds a
  // press takes is the window benchmark's figure.
  void pressIsPaintedWithItsResult_data() {
    QTest::addColumn<QString>("circle");
    QTest::newRow("41") << "41";
    QTest::newRow("30000") << "3e4";
  }

  void pressIsPaintedWithItsResult() {
    QFETCH(QString, circle);
    startGame(circle);
    QCoreApplication::sendPostedEvents();
    QWindow* handle = window_->windowHandle();
    const QPoint centre = count()->geometry().center();
    const QAbstractItemModel* model = survivors()->model();
    const auto rows = [model] { return model->rowCount(); };
    for (int press = 0; press < 3; ++press) {
      QTest::mousePress(handle, Qt::LeftButton, {}, centre);
      QCoreApplication::sendPostedEvents();
      const int before = rows();
      const AtEachPaint button(*count(), rows);
      const AtEachPaint list(*survivors()->viewport(), rows);
      QTest::mouseRelease(handle, Qt::LeftButton, {}, centre);
      QCoreApplication::sendPostedEvents();
      QCOMPARE(rows(), before - 1);
      QVERIFY(!button.seen().empty());
      QVERIFY(!list.seen().empty());
      QCOMPARE(button.seen(), std::vector<int>(button.seen().size(), before - 1));
      QCOMPARE(list.seen(), std::vector<int>(list.seen().size(), before - 1));
    }
  }

  // As a classic list box, the list shows whole rows only, at its designed
  // top, left and width, at the scale the suite runs at.
  void showsWholeRows_data() {
    QTest::addColumn<QString>("circle");
    QTest::newRow("41") << "41";
    QTest::newRow("999") << "999";
  }

  void showsWholeRows() {
    QFETCH(QString, circle);
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    QCOMPARE(window_->devicePixelRatio(), scale);
    startGame(circle);
    QListView* list = survivors();
    const int pitch = list->gridSize().height();
    QCOMPARE(list->pos(), QPoint(24, 72));
    QCOMPARE(list->width(), 81);
    const int designed = 99;
    QVERIFY(list->height() <= designed && list->height() > designed - pitch);
    QCOMPARE(list->viewport()->height() % pitch, 0);
    // A row's own rectangle is its place in the grid, so no row reaches
    // into the next.
    QCOMPARE(list->visualRect(list->model()->index(0, 0)).height(), pitch);

    // In the pixels, as the user sees the box at the start of a game: each
    // number drawn stands whole inside a row of its own, one for every row
    // the box has room for, and nothing of a further row shows.
    const QImage box = list->grab().toImage();
    const QRect rows = list->viewport()->geometry();
    const QColor face = list->palette().color(QPalette::Base);
    std::vector<std::pair<int, int>> inked;  // the runs of pixel lines with ink, top and bottom, in pixels
    for (int y = qRound(rows.top() * scale); y < qRound((rows.top() + rows.height()) * scale); ++y) {
      bool ink = false;
      for (int x = qRound(rows.left() * scale); x < qRound((rows.left() + rows.width()) * scale) && !ink; ++x)
        ink = box.pixelColor(x, y) != face;
      if (ink && (inked.empty() || inked.back().second != y - 1)) inked.emplace_back(y, y);
      if (ink) inked.back().second = y;
    }
    QCOMPARE(static_cast<int>(inked.size()), rows.height() / pitch);
    for (std::size_t row = 0; row < inked.size(); ++row) {
      const double top = (rows.top() + static_cast<double>(row) * pitch) * scale;
      QVERIFY2(inked[row].first > top && inked[row].second < top + pitch * scale - 1,
               qPrintable(QStringLiteral("row %1 inked from %2 to %3")
                              .arg(row)
                              .arg(inked[row].first)
                              .arg(inked[row].second)));
    }

    // End brings the last entry into view whole, at the bottom.
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_End);
    const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
    QCOMPARE(list->currentIndex(), last);
    const QRect shown = list->visualRect(last);
    QVERIFY(list->viewport()->rect().contains(shown));
    QCOMPARE(shown.bottom(), list->viewport()->rect().bottom());

    // In the pixels: scrolled to the end with no row current, nothing of a
    // row is drawn across the bottom edge, as the ink of a cut number is.
    list->setCurrentIndex({});
    scrollToEnd();
    const QImage image = list->viewport()->grab().toImage();
    const QColor base = list->palette().color(QPalette::Base);
    for (int x = 0; x < image.width(); ++x) QCOMPARE(image.pixelColor(x, image.height() - 1), base);
  }
};

QTEST_MAIN(ListTest)
#include "list_test.moc"
