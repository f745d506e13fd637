// Figures for the window on the offscreen platform: a Count press from the
// click to the repainted window beside the counting step alone, and process
// start to first painted frame beside a plain Qt window with the same controls.
//
// Run with no arguments. "--first-frame=program|plain" is this benchmark's own
// child mode: show one window, quit once it has painted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>
#include <string>

#include "circle/count_step.h"
#include "circle/set_up.h"
#include "window/main_window.h"

namespace {

using namespace josephus;

std::string CountText(std::int64_t n) { return n == 30000 ? "3e4" : std::to_string(n); }

QPushButton* Button(QWidget& window, int index) {
  return window.findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(index));
}

// Clear, type the count, Enter: a fresh circle of n.
void StartGame(MainWindow& window, std::int64_t n) {
  QTest::mouseClick(Button(window, kClearButton), Qt::LeftButton);
  auto* box = window.findChild<QLineEdit*>(QStringLiteral("Text2_0"));
  QTest::keyClicks(box, QString::fromStdString(CountText(n)));
  QTest::mouseClick(Button(window, kEnterButton), Qt::LeftButton);
  window.repaint();
}

void BM_PressToRepaint(benchmark::State& bench) {
  MainWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) bench.SkipWithError("window not exposed");
  StartGame(window, bench.range(0));
  // A real press and release through the window system's input queue.
  QWindow* handle = window.windowHandle();
  const QPoint centre = Button(window, kCountButton)->geometry().center();
  for (auto _ : bench) {
    if (window.state().Remaining < 3) {
      bench.PauseTiming();
      StartGame(window, bench.range(0));
      bench.ResumeTiming();
    }
    QTest::mouseClick(handle, Qt::LeftButton, {}, centre);
    window.repaint();
  }
}
BENCHMARK(BM_PressToRepaint)->Arg(41)->Arg(999)->Arg(30000)->Unit(benchmark::kMicrosecond);

// The share of the press figure that is painting the whole window.
void BM_RepaintAlone(benchmark::State& bench) {
  MainWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) bench.SkipWithError("window not exposed");
  for (auto _ : bench) window.repaint();
}
BENCHMARK(BM_RepaintAlone)->Unit(benchmark::kMicrosecond);

void BM_CountStepAlone(benchmark::State& bench) {
  WindowState fresh;
  Form_Load(fresh);
  fresh.Text2[kCountBox].text = CountText(bench.range(0));
  SetUpCircle(fresh);
  WindowState state = fresh;
  for (auto _ : bench) {
    if (state.Remaining < 3) {
      bench.PauseTiming();
      state = fresh;
      bench.ResumeTiming();
    }
    CountStep(state);
    benchmark::DoNotOptimize(state.Position);
  }
}
BENCHMARK(BM_CountStepAlone)->Arg(41)->Arg(999)->Arg(30000)->Unit(benchmark::kMicrosecond);

// The same kinds of controls with the same contents, none of the program.
std::unique_ptr<QWidget> PlainWindow() {
  auto window = std::make_unique<QWidget>();
  window->resize(461, 345);
  QStringList numbers;
  for (int i = 1; i <= 41; ++i) numbers << QString::number(i);
  for (int i = 0; i < 2; ++i) {
    auto* list = new QListView(window.get());
    list->setModel(new QStringListModel(numbers, list));
    list->setGeometry(24 + 104 * i, 72, 81, 99);
    list->setVisible(i == 0);
  }
  for (int i = 0; i < 3; ++i) new QPushButton(QStringLiteral("button"), window.get());
  new QLineEdit(QStringLiteral("41"), window.get());
  for (int i = 0; i < 2; ++i) new QPlainTextEdit(QStringLiteral("text"), window.get());
  for (int i = 0; i < 3; ++i) new QLabel(QStringLiteral("label"), window.get());
  return window;
}

// Child mode: quit right after the window's first paint.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

int FirstFrameChild(int argc, char* argv[], bool program) {
  QApplication app(argc, argv);
  std::unique_ptr<QWidget> window = program ? std::make_unique<MainWindow>() : PlainWindow();
  FirstPaint filter;
  window->installEventFilter(&filter);
  window->show();
  return QApplication::exec();
}

void BM_StartToFirstFrame(benchmark::State& bench, const char* mode) {
  const QString self = QCoreApplication::applicationFilePath();
  for (auto _ : bench) {
    QProcess child;
    child.start(self, {QStringLiteral("--first-frame=%1").arg(QLatin1String(mode))});
    if (!child.waitForFinished(10000) || child.exitCode() != 0) {
      bench.SkipWithError("child failed");
      break;
    }
  }
}
BENCHMARK_CAPTURE(BM_StartToFirstFrame, program, "program")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_StartToFirstFrame, plain, "plain")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--first-frame=program") == 0) return FirstFrameChild(argc, argv, true);
    if (std::strcmp(argv[i], "--first-frame=plain") == 0) return FirstFrameChild(argc, argv, false);
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
