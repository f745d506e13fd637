#include "window/web_page.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <emscripten/val.h>

#include <string>

#include "window/qt_faults.h"

namespace josephus {
namespace {

using emscripten::val;

val Document() { return val::global("document"); }

// The page's live regions, one for each urgency; made with the window.
struct LiveRegion {
  const char* id;
  const char* politeness;
};
constexpr LiveRegion kPoliteRegion{.id = "josephus-polite", .politeness = "polite"};
constexpr LiveRegion kAssertiveRegion{.id = "josephus-assertive", .politeness = "assertive"};

val Element(const char* id) { return Document().call<val>("getElementById", std::string(id)); }

// A region the browser reads out when its words change, out of sight.
void AddLiveRegion(const LiveRegion& live) {
  if (!Element(live.id).isNull()) return;
  val region = Document().call<val>("createElement", std::string("div"));
  region.call<void>("setAttribute", std::string("id"), std::string(live.id));
  region.call<void>("setAttribute", std::string("aria-live"), std::string(live.politeness));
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

// Qt's id for a widget's page element: the path of object names (or class
// names) up through the accessible parents.
std::string MirrorId(QAccessibleInterface* accessible) {
  QString id = accessible->text(QAccessible::Identifier);
  if (!id.isEmpty()) return id.toStdString();
  for (; accessible != nullptr; accessible = accessible->parent()) {
    if (!id.isEmpty()) id.prepend(QLatin1Char('.'));
    if (QObject* object = accessible->object()) {
      id.prepend(object->objectName().isEmpty() ? QString::fromUtf8(object->metaObject()->className())
                                                : object->objectName());
    }
  }
  return id.toStdString();
}

val MirrorOf(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  if (accessible == nullptr) return val::null();
  return QtRoot().call<val>("getElementById", MirrorId(accessible));
}

#if JOSEPHUS_QT_WASM_LINE_EDIT_UNNAMED
// Qt's page element of a text box (a one-line input) carries neither the
// box's accessible name nor its text: both are given it, the lines joined.
void NameTextBox(QWidget* box, bool readOnly) {
  val element = MirrorOf(box);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
  if (element.isNull() || element.isUndefined() || accessible == nullptr) return;
  element.call<void>("setAttribute", std::string("aria-label"),
                     accessible->text(QAccessible::Name).toStdString());
  QString text = accessible->text(QAccessible::Value);
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  element.set("value", text.simplified().toStdString());
  element.set("readOnly", readOnly);
}
#endif

#if JOSEPHUS_QT_WASM_LIST_WITHOUT_ROWS
// Qt's page element of a list holds none of its rows: the page gets a list
// of its own, named as the list is, with a row for each number, which
// follows the list's model change by change (a press removes one row of up
// to 30,000, and the page's list a row with it).
constexpr const char* kSurvivorsMirror = "josephus-survivors";

val ListMirror(QAbstractItemView* list) {
  val element = Element(kSurvivorsMirror);
  if (element.isNull()) {
    element = Document().call<val>("createElement", std::string("div"));
    element.call<void>("setAttribute", std::string("id"), std::string(kSurvivorsMirror));
    element.call<void>("setAttribute", std::string("role"), std::string("list"));
    element.call<void>("setAttribute", std::string("class"), std::string("josephus-spoken"));
    Document()["body"].call<void>("appendChild", element);
    val qtOwn = MirrorOf(list);
    if (!qtOwn.isNull() && !qtOwn.isUndefined())
      qtOwn.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list))
      element.call<void>("setAttribute", std::string("aria-label"),
                         accessible->text(QAccessible::Name).toStdString());
  }
  return element;
}

void FillListMirror(QAbstractItemView* list) {
  const QAbstractItemModel* model = list->model();
  QString rows;
  for (int row = 0; model != nullptr && row < model->rowCount(); ++row) {
    rows += QStringLiteral("<div role=\"listitem\">") +
            model->data(model->index(row, 0)).toString().toHtmlEscaped() + QStringLiteral("</div>");
  }
  ListMirror(list).set("innerHTML", rows.toStdString());
}

void FollowList(QAbstractItemView* list) {
  FillListMirror(list);
  const QAbstractItemModel* model = list->model();
  if (model == nullptr) return;
  const auto refill = [list] { FillListMirror(list); };
  QObject::connect(model, &QAbstractItemModel::modelReset, list, refill);
  QObject::connect(model, &QAbstractItemModel::rowsInserted, list, refill);
  QObject::connect(model, &QAbstractItemModel::dataChanged, list, refill);
  QObject::connect(model, &QAbstractItemModel::layoutChanged, list, refill);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, list,
                   [list](const QModelIndex& /*parent*/, int first, int last) {
                     val rows = ListMirror(list)["children"];
                     for (int row = last; row >= first; --row) {
                       val item = rows[row];
                       if (!item.isUndefined()) item.call<void>("remove");
                     }
                   });
}
#endif

// Brings the page's own elements up to what the window shows.
void Mirror(QWidget& window) {
#if JOSEPHUS_QT_WASM_LINE_EDIT_UNNAMED
  for (QLineEdit* box : window.findChildren<QLineEdit*>()) NameTextBox(box, box->isReadOnly());
  for (QPlainTextEdit* box : window.findChildren<QPlainTextEdit*>()) {
    if (box->isVisible()) NameTextBox(box, box->isReadOnly());
  }
#endif
}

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
  QWidget* first = window.focusWidget();  // the first in the tab order
  window.show();
  window.activateWindow();
  // The keys go to the window from the start: the page is the window. Its
  // activation moves the focus on to a button; it goes back where it was.
  val canvas = QtRoot().call<val>("querySelector", std::string("canvas"));
  if (!canvas.isNull()) canvas.call<void>("focus");
  if (first != nullptr) first->setFocus(Qt::OtherFocusReason);
  Document().set("title", window.windowTitle().toStdString());
  AddLiveRegion(kPoliteRegion);
  AddLiveRegion(kAssertiveRegion);
#if JOSEPHUS_QT_WASM_MIRROR_WAITS_FOR_A_BUTTON
  OpenMirror();
#endif
#if JOSEPHUS_QT_WASM_LIST_WITHOUT_ROWS
  for (QAbstractItemView* list : window.findChildren<QAbstractItemView*>()) {
    if (list->isVisible()) FollowList(list);
  }
#endif
  Mirror(window);
  // After each press (the window has handled it by then: its own connection
  // came first) and each change typed into the count box.
  for (QPushButton* button : window.findChildren<QPushButton*>())
    QObject::connect(button, &QPushButton::clicked, &window, [&window] { Mirror(window); });
  for (QLineEdit* box : window.findChildren<QLineEdit*>())
    QObject::connect(box, &QLineEdit::textChanged, &window, [&window] { Mirror(window); });
}

void TellPage(const QString& text, Urgency urgency) {
  // Emptied first, so that the same words twice are read twice.
  val polite = Element(kPoliteRegion.id);
  val assertive = Element(kAssertiveRegion.id);
  if (polite.isNull() || assertive.isNull()) return;
  polite.set("textContent", std::string());
  assertive.set("textContent", std::string());
  (urgency == Urgency::kAssertive ? assertive : polite).set("textContent", text.toStdString());
}

}  // namespace josephus
