#include "window/web_page.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QWidget>

#include <emscripten/val.h>

#include <string>

#include "window/qt_faults.h"

namespace josephus {
namespace {

using emscripten::val;

val Document() { return val::global("document"); }

// The page's live regions, one for each urgency; made with the window.
constexpr const char* kPoliteRegion = "josephus-polite";
constexpr const char* kAssertiveRegion = "josephus-assertive";

val Element(const char* id) { return Document().call<val>("getElementById", std::string(id)); }

// A region the browser reads out when its words change, out of sight.
void AddLiveRegion(const char* id, const char* politeness) {
  if (!Element(id).isNull()) return;
  val region = Document().call<val>("createElement", std::string("div"));
  region.call<void>("setAttribute", std::string("id"), std::string(id));
  region.call<void>("setAttribute", std::string("aria-live"), std::string(politeness));
  region.call<void>("setAttribute", std::string("aria-atomic"), std::string("true"));
  region.call<void>("setAttribute", std::string("class"), std::string("josephus-spoken"));
  Document()["body"].call<void>("appendChild", region);
}

// Qt keeps its windows, and their page elements, in the shadow root of the
// element it draws in; the document itself where there is none.
val QtRoot() {
  val elements = Document()["body"].call<val>("querySelectorAll", std::string("*"));
  const int count = elements["length"].as<int>();
  for (int i = 0; i < count; ++i) {
    val root = elements[i]["shadowRoot"];
    if (!root.isNull() && !root.isUndefined()) return root;
  }
  return Document();
}

#if JOSEPHUS_QT_WASM_MIRROR_WAITS_FOR_A_BUTTON
// Qt mirrors the widgets as page elements only once its own hidden button
// (in English) has been pressed; the window is small, so it is pressed here.
// The mirror starts from the root object, which Qt leaves unset there.
void OpenMirror() {
  QAccessible::setRootObject(QCoreApplication::instance());
  val buttons =
      QtRoot().call<val>("querySelectorAll", std::string("button.hidden-visually-read-by-screen-reader"));
  const int count = buttons["length"].as<int>();
  for (int i = 0; i < count; ++i) buttons[i].call<void>("click");
}
#endif

#if JOSEPHUS_QT_WASM_LINE_EDIT_UNNAMED
// Qt's mirror of a line edit carries neither its name nor its text; the
// element has the widget's path of object names for its id.
void NameLineEdits(QWidget& window) {
  for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    if (accessible == nullptr) continue;
    QString id;
    for (QObject* object = box; object != nullptr; object = object->parent()) {
      if (!id.isEmpty()) id.prepend(QLatin1Char('.'));
      id.prepend(object->objectName().isEmpty() ? QString::fromUtf8(object->metaObject()->className())
                                                : object->objectName());
    }
    val element = QtRoot().call<val>("getElementById", id.toStdString());
    if (element.isNull()) continue;
    element.call<void>("setAttribute", std::string("aria-label"),
                       accessible->text(QAccessible::Name).toStdString());
  }
}
#endif

}  // namespace

void PreparePage() {
  // A browser lends Qt none of its fonts; the design is measured in Times New
  // Roman, whose metric twin comes with the page.
  QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSerif-Regular.ttf"));
  QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

void ShowInPage(QWidget& window) {
  window.setWindowFlag(Qt::FramelessWindowHint);
  window.move(0, 0);
  window.show();
  Document().set("title", window.windowTitle().toStdString());
  AddLiveRegion(kPoliteRegion, "polite");
  AddLiveRegion(kAssertiveRegion, "assertive");
#if JOSEPHUS_QT_WASM_MIRROR_WAITS_FOR_A_BUTTON
  OpenMirror();
#endif
#if JOSEPHUS_QT_WASM_LINE_EDIT_UNNAMED
  NameLineEdits(window);
#endif
}

void TellPage(const QString& text, Urgency urgency) {
  // Emptied first, so that the same words twice are read twice.
  val polite = Element(kPoliteRegion);
  val assertive = Element(kAssertiveRegion);
  if (polite.isNull() || assertive.isNull()) return;
  polite.set("textContent", std::string());
  assertive.set("textContent", std::string());
  (urgency == Urgency::kAssertive ? assertive : polite).set("textContent", text.toStdString());
}

}  // namespace josephus
