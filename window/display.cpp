#include "window/display.h"

#include <dlfcn.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "model/texts.h"
#include "window/project_info.h"
#include "window/qt_faults.h"

namespace josephus {

namespace {

// Qt connects in moments; a server that has said nothing by then never will.
constexpr std::chrono::seconds kAnswerWithin{5};

#if JOSEPHUS_QT_XCB_PAINTS_NOTHING_BELOW_15_BITS
// The colour depths Qt paints the window in; on any other it paints nothing.
constexpr std::array kPaintedDepths{15, 16, 24, 30, 32};
#endif

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

// One plain line on the console, in the window's language and in English.
std::string Line(std::string reason) {
  for (char& c : reason) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return std::string(project::kProgram) + ": " + std::string(texts::kNoDisplay) +
         " / cannot open the window: " + reason + "; start it in a desktop session or under xvfb-run\n";
}

// Why libxcb could not connect to the X display Qt's X11 platform named;
// nothing when it can connect now (Qt's own words say more then).
std::optional<std::string> WhyNoX11(const std::string& name) {
  if (name.empty()) return "DISPLAY is not set";
  int screen = 0;
  int error = 0;
  // An X server resets when its last client leaves, Qt's refused one say,
  // and refuses connections for a moment meanwhile.
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    xcb_connection_t* connection = xcb_connect(name.c_str(), &screen);
    error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error != XCB_CONN_ERROR) break;
  }
  switch (error) {
    case 0:
      return std::nullopt;
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return "the X server at DISPLAY=" + name + " has no screen " + std::to_string(screen);
    case XCB_CONN_CLOSED_PARSE_ERR:
      return "DISPLAY=" + name + " names no X display";
    default:
      return "no connection to the X server at DISPLAY=" + name;
  }
}

// Qt's X11 platform says this, then the display's name, when it cannot connect.
constexpr std::string_view kNoX11Connection = "could not connect to display";

std::string Explained(const std::string& note) {
  if (note.starts_with(kNoX11Connection)) {
    std::string name = note.substr(kNoX11Connection.size());
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    if (auto why = WhyNoX11(name)) return *why;
  }
  return note;
}

// Qt 6.8 says this first in a locale that is not UTF-8, whether or not a
// platform then opens: never the reason.
constexpr std::string_view kLocaleWarning = "Detected locale";

#if JOSEPHUS_QT_XCB_CURSOR_HINT_WITHOUT_CAUSE
// What Qt says whenever its X11 platform fails; a reason only where the
// library it names cannot be loaded.
constexpr std::string_view kXcbCursorHint = "From 6.5.0, xcb-cursor0 or libxcb-cursor0 is needed";

bool XcbCursorLoads() {
  void* library = ::dlopen("libxcb-cursor.so.0", RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) return false;
  ::dlclose(library);
  return true;
}
#endif

// Whether a message Qt gave while it opened its platform can be why it failed.
bool IsReason(const std::string& note) {
#if JOSEPHUS_QT_XCB_CURSOR_HINT_WITHOUT_CAUSE
  if (note.starts_with(kXcbCursorHint)) return !XcbCursorLoads();
#endif
  return !note.starts_with(kLocaleWarning);
}

// How Qt's abort begins when it tried every platform: the reasons are in
// the messages before it.
constexpr std::string_view kNoPlatform = "This application failed to start because no Qt platform plugin";

// A message Qt gave while it opened its platform, to pass on afterwards.
struct Message {
  QtMsgType type;
  std::string file, function, category;
  int line;
  QString text;
};

// While Qt opens its platform, the console's error stream goes to a scratch
// file and Qt's messages are kept: a start that fails says one line, one
// that succeeds passes everything on.
class Opening {
 public:
  Opening() {
    console_ = ::dup(STDERR_FILENO);
    scratch_ = std::tmpfile();
    if (console_ >= 0 && scratch_ != nullptr) ::dup2(::fileno(scratch_), STDERR_FILENO);
    current_ = this;
    previous_ = qInstallMessageHandler(&Opening::Take);
    watchdog_ = std::thread([this] { Watch(); });
  }
  Opening(const Opening&) = delete;
  Opening& operator=(const Opening&) = delete;

  ~Opening() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    answered_.notify_all();
    watchdog_.join();
    qInstallMessageHandler(previous_);
    current_ = nullptr;
    if (console_ >= 0) {
      ::dup2(console_, STDERR_FILENO);
      ::close(console_);
    }
    if (scratch_ != nullptr) {
      std::array<char, 4096> buffer{};
      const bool atStart = std::fseek(scratch_, 0, SEEK_SET) == 0;
      for (std::size_t n = 0; atStart && (n = std::fread(buffer.data(), 1, buffer.size(), scratch_)) > 0;) {
        WriteAll(STDERR_FILENO, std::string_view(buffer.data(), n));
      }
      std::fclose(scratch_);
    }
    for (const Message& message : kept_) {
      const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                       message.category.c_str());
      if (previous_ != nullptr) {
        previous_(message.type, context, message.text);
      } else {
        qt_message_output(message.type, context, message.text);
      }
    }
  }

  // Says why the window cannot open, and ends the program.
  [[noreturn]] void Fail(const std::string& reason) {
    // Whoever comes second (Qt's abort and the watchdog at once) waits for
    // the first to end the program.
    if (!spoken_.test_and_set()) {
      WriteAll(console_ >= 0 ? console_ : STDERR_FILENO, Line(reason));
      std::_Exit(1);
    }
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }

 private:
  static void Take(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    current_->Keep(type, context, text);
  }

  void Keep(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
      // Qt found no platform it could open: its own words say which.
      std::vector<std::string> notes;
      const QLatin1String noPlatform(kNoPlatform.data(), static_cast<qsizetype>(kNoPlatform.size()));
      QString first = text.section(QLatin1Char('\n'), 0, 0).trimmed();
      if (first.startsWith(noPlatform)) first = first.section(QLatin1String(". "), 0, 0) + '.';
      if (!first.startsWith(noPlatform) || Notes().empty()) {
        notes.push_back(first.toStdString());
      }
      for (const std::string& note : Notes()) {
        if (std::ranges::find(notes, note) == notes.end()) notes.push_back(note);
      }
      std::string reason;
      for (const std::string& note : notes) reason += (reason.empty() ? "" : "; ") + Explained(note);
      if (const char* platforms = std::getenv("QT_QPA_PLATFORM")) {
        reason += std::string(" (QT_QPA_PLATFORM=") + platforms + ")";
      }
      Fail(reason);
    }
    const std::lock_guard lock(mutex_);
    kept_.push_back({type, context.file != nullptr ? context.file : "",
                     context.function != nullptr ? context.function : "",
                     context.category != nullptr ? context.category : "", context.line, text});
  }

  std::vector<std::string> Notes() {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> notes;
    for (const Message& message : kept_) {
      if (message.type != QtWarningMsg && message.type != QtCriticalMsg) continue;
      if (std::string note = message.text.toStdString(); IsReason(note)) notes.push_back(std::move(note));
    }
    return notes;
  }

  void Watch() {
    std::unique_lock lock(mutex_);
    if (answered_.wait_for(lock, kAnswerWithin, [this] { return done_; })) return;
    lock.unlock();
    std::string reason = "the display did not answer within " + std::to_string(kAnswerWithin.count()) + " s";
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      if (const char* value = std::getenv(name)) reason += std::string(" (") + name + "=" + value + ")";
    }
    Fail(reason);
  }

  // Qt's message handler is a plain function: it finds the opening here.
  static inline Opening* current_ = nullptr;

  int console_ = -1;
  std::FILE* scratch_ = nullptr;
  QtMessageHandler previous_ = nullptr;
  std::mutex mutex_;
  std::condition_variable answered_;
  bool done_ = false;
  std::vector<Message> kept_;
  std::atomic_flag spoken_;
  std::thread watchdog_;
};

}  // namespace

void OpenDisplay(const std::function<void()>& open) {
  Opening opening;
  open();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const std::string platform = QGuiApplication::platformName().toStdString();
  if (screen == nullptr) opening.Fail("Qt's " + platform + " platform has no screen to show it on");
#if JOSEPHUS_QT_XCB_PAINTS_NOTHING_BELOW_15_BITS
  const int depth = screen->depth();
  if (std::ranges::find(kPaintedDepths, depth) == kPaintedDepths.end()) {
    opening.Fail("the screen of Qt's " + platform + " platform has " + std::to_string(depth) +
                 "-bit colour, and the window can be painted only in 15, 16, 24, 30 or 32-bit colour");
  }
#endif
}

}  // namespace josephus
