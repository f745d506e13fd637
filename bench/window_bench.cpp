// Figures for the window on the offscreen platform: a Count press from the
// click to the repainted window beside the counting step alone, and process
// start to first painted frame beside a plain Qt window with the same controls
// (with one-word captions, and with the design's font and texts).
// The press is timed three ways: with accessibility off; with it on, as when
// the platform's bridge is active; and with a listener that reads every event
// as a screen reader does. Run on xcb with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
// (QT_QPA_PLATFORM=xcb) the second and third go through the real bridge.
//
// Run with no arguments. "--first-frame=program|plain|plain-texts" is this
// benchmark's own child mode: show one window, quit once it has painted.

#include <benchmark/benchmark.h>

#include <QAccessible>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <QTimer>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circle/count_step.h"
#include "circle/set_up.h"
#include "model/texts.h"
#include "tests/window/paint_rounds.h"
#include "window/accessibility/install.h"
#include "window/main_window.h"
#include "window/qt_text.h"

namespace {

using namespace josephus;

// The circles the count box can set up, by size, each with the first text of
// at most three characters that sets it up: every such text of the
// characters a number is written with is tried through the set-up itself.
const std::map<std::size_t, std::string>& Circles() {
  static const std::map<std::size_t, std::string> circles = [] {
    constexpr std::string_view kCharacters = " \t+-.0123456789eE";
    std::map<std::size_t, std::string> found;
    std::string text;
    const auto tryAll = [&](const auto& self, std::size_t length) -> void {
      if (length > 0) {
        WindowState state;
        state.Text2[kCountBox].text = text;
        SetUpCircle(state);
        found.try_emplace(state.List1[kWorkingList].size(), text);
      }
      if (length == 3) return;
      for (const char c : kCharacters) {
        text.push_back(c);
        self(self, length + 1);
        text.pop_back();
      }
    };
    tryAll(tryAll, 0);
    return found;
  }();
  return circles;
}

std::size_t LargestCircle() { return Circles().rbegin()->first; }

std::string CountText(std::int64_t n) {
  const auto found = Circles().find(static_cast<std::size_t>(n));
  if (found == Circles().end())
    qFatal("no count of three characters sets up a circle of %lld", static_cast<long long>(n));
  return found->second;
}

QPushButton* Button(QWidget& window, int index) {
  return window.findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(index));
}

// Clear, type the count, Enter: a fresh circle of n.
void StartGame(MainWindow& window, std::int64_t n) {
  QTest::mouseClick(Button(window, kClearButton), Qt::LeftButton);
  auto* box = window.findChild<QLineEdit*>(QStringLiteral("Text2_0"));
  const QString count = QString::fromStdString(CountText(n));
  QTest::keyClicks(box, count);
  // With a screen reader on the bus, Qt's bridge hands keys to it first and
  // delivers them from the event loop.
  if (!QTest::qWaitFor([&] { return box->text() == count; })) qFatal("the count box took no typing");
  QTest::mouseClick(Button(window, kEnterButton), Qt::LeftButton);
  QCoreApplication::processEvents();
}

// Accessibility events seen by the listener; Qt's handler takes no context.
std::int64_t listenedEvents = 0;

// What a screen reader does with an event: finds the object and reads what
// it would present.
void Listen(QAccessibleEvent* event) {
  ++listenedEvents;
  if (QAccessibleInterface* face = event->accessibleInterface()) {
    benchmark::DoNotOptimize(face->role());
    benchmark::DoNotOptimize(face->state());
    benchmark::DoNotOptimize(face->text(QAccessible::Name));
    benchmark::DoNotOptimize(face->childCount());
  }
}

// Puts an in-process listener in place of the platform's bridge for one
// benchmark.
class ListenerScope {
 public:
  ListenerScope() : previous_(QAccessible::installUpdateHandler(&Listen)) {}
  ~ListenerScope() { QAccessible::installUpdateHandler(previous_); }
  ListenerScope(const ListenerScope&) = delete;
  ListenerScope& operator=(const ListenerScope&) = delete;

 private:
  QAccessible::UpdateHandler previous_;
};

// The button goes down as the user presses it, and the window shows that
// before the user lets go.
void PressDown(QWindow& handle, QPoint at) {
  QTest::mousePress(&handle, Qt::LeftButton, {}, at);
  QCoreApplication::sendPostedEvents();
}

// What the figures time: the release through the window system's input
// queue, then the event loop's work that it left, up to the frame handed to
// the window system.
void LetGo(QWindow& handle, QPoint at) {
  QTest::mouseRelease(&handle, Qt::LeftButton, {}, at);
  QCoreApplication::sendPostedEvents();
}

void BM_PressToRepaint(benchmark::State& bench, bool listened) {
  std::optional<ListenerScope> listener;
  if (listened) listener.emplace();
  MainWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) bench.SkipWithError("window not exposed");
  StartGame(window, bench.range(0));
  QWindow* handle = window.windowHandle();
  const QPoint centre = Button(window, kCountButton)->geometry().center();
  std::int64_t presses = 0;
  std::int64_t rounds = 0;
  std::int64_t events = 0;
  for (auto _ : bench) {
    if (window.state().Remaining < 3) {
      bench.PauseTiming();
      StartGame(window, bench.range(0));
      bench.ResumeTiming();
    }
    bench.PauseTiming();
    PressDown(*handle, centre);
    const std::int16_t before = window.state().Remaining;
    const std::int64_t eventsBefore = listenedEvents;
    const josephus::testing::PaintRounds painted(window);
    bench.ResumeTiming();
    LetGo(*handle, centre);
    if (window.state().Remaining != before - 1) {
      bench.SkipWithError("a press did not count anyone out");
      break;
    }
    // The first press of a game also disables Enter; the figures are for
    // the presses after it.
    if (before != bench.range(0)) {
      ++presses;
      rounds += painted.count();
      events += listenedEvents - eventsBefore;
    }
  }
  using benchmark::Counter;
  if (bench.range(0) == static_cast<std::int64_t>(LargestCircle())) bench.SetLabel("largest circle");
  const auto perPress = [presses](std::int64_t total) {
    return presses > 0 ? static_cast<double>(total) / static_cast<double>(presses) : 0.0;
  };
  bench.counters["paints"] = perPress(rounds);
  if (listened) bench.counters["events"] = perPress(events);
}
// The share of the press figure that is painting the whole window.
void BM_RepaintAlone(benchmark::State& bench) {
  MainWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) bench.SkipWithError("window not exposed");
  for (auto _ : bench) window.repaint();
}
// The share of a press at 30000 that is the list view laying out its rows
// again, which it does for any change in the number of rows.
void BM_ListLayoutAlone(benchmark::State& bench) {
  MainWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) bench.SkipWithError("window not exposed");
  StartGame(window, bench.range(0));
  auto* list = window.findChild<QListView*>(QStringLiteral("List1_1"));
  for (auto _ : bench) list->doItemsLayout();
}
BENCHMARK(BM_ListLayoutAlone)->Arg(41)->Arg(30000)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_CountStepAlone)->Arg(41)->Arg(999)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// The same kinds of controls with the same contents, none of the program:
// with one-word captions in the default font, or with the design's font and
// texts, which is where the program's window spends most of its extra time.
std::unique_ptr<QWidget> PlainWindow(bool designTexts) {
  auto window = std::make_unique<QWidget>();
  window->resize(461, 345);
  if (designTexts) window->setFont(MainWindow().font());
  const auto text = [designTexts](const char* plain, std::string_view designed) {
    return designTexts ? ToQString(designed) : QString::fromLatin1(plain);
  };
  QStringList numbers;
  for (int i = 1; i <= 41; ++i) numbers << QString::number(i);
  for (int i = 0; i < 2; ++i) {
    auto* list = new QListView(window.get());
    list->setModel(new QStringListModel(numbers, list));
    list->setGeometry(24 + 104 * i, 72, 81, 99);
    list->setVisible(i == 0);
  }
  for (const std::string_view caption : {texts::kCountCaption, texts::kClearCaption, texts::kEnterCaption}) {
    new QPushButton(text("button", caption), window.get());
  }
  new QLineEdit(QStringLiteral("41"), window.get());
  new QPlainTextEdit(text("text", texts::kProblemStatement), window.get());
  new QPlainTextEdit(text("text", texts::kAphorism), window.get());
  for (const std::string_view caption : {texts::kTitleLabel, texts::kCountPrompt, texts::kNumberHeading}) {
    new QLabel(text("label", caption), window.get());
  }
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

int FirstFrameChild(int argc, char* argv[], std::string_view mode) {
  QApplication app(argc, argv);
  josephus::InstallAccessibility();
  std::unique_ptr<QWidget> window =
      mode == "program" ? std::make_unique<MainWindow>() : PlainWindow(mode == "plain-texts");
  FirstPaint filter;
  window->installEventFilter(&filter);
  window->show();
  return QApplication::exec();
}

// The three windows are started in turn within each iteration, so that a
// change in the machine's load falls on all of them alike; the counters give
// each one's mean in milliseconds and the program's ratio to the other two.
void BM_StartToFirstFrame(benchmark::State& bench) {
  const QString self = QCoreApplication::applicationFilePath();
  constexpr std::array<const char*, 3> kModes = {"program", "plain", "plain-texts"};
  std::array<double, 3> milliseconds{};
  for (auto _ : bench) {
    for (std::size_t i = 0; i < kModes.size(); ++i) {
      QElapsedTimer timer;
      timer.start();
      QProcess child;
      child.start(self, {QStringLiteral("--first-frame=%1").arg(QLatin1String(kModes[i]))});
      if (!child.waitForFinished(10000) || child.exitCode() != 0) {
        bench.SkipWithError("child failed");
        return;
      }
      milliseconds[i] += static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
  }
  using benchmark::Counter;
  bench.counters["program_ms"] = Counter(milliseconds[0], Counter::kAvgIterations);
  bench.counters["plain_ms"] = Counter(milliseconds[1], Counter::kAvgIterations);
  bench.counters["plain_texts_ms"] = Counter(milliseconds[2], Counter::kAvgIterations);
  bench.counters["vs_plain"] = milliseconds[0] / milliseconds[1];
  bench.counters["vs_plain_texts"] = milliseconds[0] / milliseconds[2];
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[]) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  constexpr std::string_view kChild = "--first-frame=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(kChild)) return FirstFrameChild(argc, argv, argument.substr(kChild.size()));
  }
  QApplication app(argc, argv);
  josephus::InstallAccessibility();
  // The bridge turns on once it has found the accessibility bus.
  if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  // Presses are timed as the platform has it: with accessibility off, or
  // through its bridge and with the in-process listener.
  std::vector<std::int64_t> sizes = {41, 999, 10000, 30000};
  if (const auto largest = static_cast<std::int64_t>(LargestCircle()); largest != sizes.back()) {
    sizes.push_back(largest);
  }
  const auto press = [&sizes](const char* name, bool listened) {
    auto* registered = benchmark::RegisterBenchmark(name, BM_PressToRepaint, listened);
    for (const std::int64_t size : sizes) registered->Arg(size);
    registered->Unit(benchmark::kMicrosecond);
  };
  if (QAccessible::isActive()) {
    press("BM_PressToRepaint/bridge", false);
    press("BM_PressToRepaint/listened", true);
  } else {
    press("BM_PressToRepaint/silent", false);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
