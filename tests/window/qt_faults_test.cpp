// Qt's own widgets and accessibility, without the window's interfaces
// installed, on a virtual X display with the accessibility bus: each case
// holds a fault of Qt that the window works around, named in
// window/qt_faults.h. Where its macro compiles the workaround in, the case
// expects the fault; elsewhere it expects the fault gone. A Qt that fixes
// one shows up here as an unexpected pass (the fence can then close before
// it), one that still has it where it is fenced off as a failure.

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QLibrary>
#include <QLineEdit>
#include <QListView>
#include <QMetaEnum>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

#include "window/qt_faults.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

// Qt's update handler takes no context, so the recorder writes here.
QList<std::pair<QAccessible::Event, QAccessible::Role>> seen;

void Record(QAccessibleEvent* event) {
  QAccessibleInterface* face = event->accessibleInterface();
  seen.append({event->type(), face != nullptr ? face->role() : QAccessible::NoRole});
}

// Whether `call` comes back within `limit` when made in a child process:
// a call that loops for ever is seen without hanging the suite.
template <typename Call>
bool ReturnsWithin(std::chrono::seconds limit, Call call) {
  const pid_t child = fork();
  if (child == 0) {
    call();
    _exit(0);
  }
  if (child < 0) qFatal("fork failed");
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Counts the paint events a widget gets.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
  ~PaintCount() override { widget_.removeEventFilter(this); }
  PaintCount(const PaintCount&) = delete;
  PaintCount& operator=(const PaintCount&) = delete;

  int count = 0;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &widget_ && event->type() == QEvent::Paint) ++count;
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& widget_;
};

// Serves a stock list of two rows on the accessibility bus until ended, for
// a canary that asks it over the bus: prints the list's object path once
// Qt's bridge is up.
int ServeStockList() {
  QStringListModel model({QStringLiteral("1"), QStringLiteral("2")});
  QListView list;
  list.setModel(&model);
  list.show();
  if (!QTest::qWaitForWindowExposed(&list) || !QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
    return 1;
  std::printf("/org/a11y/atspi/accessible/%u\n",
              QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&list)));
  std::fflush(stdout);
  return QApplication::exec();
}

// The stock list of ServeStockList in a process of its own, and a
// connection of this suite's to the accessibility bus it is served on.
class StockListOnTheBus {
 public:
  explicit StockListOnTheBus(const QString& connection) : connection_(connection) {}
  ~StockListOnTheBus() {
    QDBusConnection::disconnectFromBus(connection_);
    server.kill();
    server.waitForFinished();
  }
  StockListOnTheBus(const StockListOnTheBus&) = delete;
  StockListOnTheBus& operator=(const StockListOnTheBus&) = delete;

  // Whether the list came up and its bridge was found on the bus.
  bool start() {
    server.setStandardErrorFile(QProcess::nullDevice());  // a crash of it is no news here
    server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve-stock-list")});
    if (!server.waitForStarted() ||
        !QTest::qWaitFor([this] { return server.canReadLine() || server.state() != QProcess::Running; },
                         30000))
      return false;
    path = QString::fromLatin1(server.readLine()).trimmed();
    const QDBusMessage address = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (!path.startsWith(QLatin1Char('/')) || address.type() != QDBusMessage::ReplyMessage) return false;
    bus = QDBusConnection::connectToBus(address.arguments().value(0).toString(), connection_);
    if (!bus.isConnected()) return false;
    for (const QString& name : bus.interface()->registeredServiceNames().value()) {
      if (name.startsWith(QLatin1Char(':')) &&
          bus.interface()->servicePid(name).value() == server.processId())
        bridge = name;
    }
    return !bridge.isEmpty();
  }

  QProcess server;
  QString path;    // the list's object
  QString bridge;  // the server's name on the bus
  QDBusConnection bus{QString()};

 private:
  QString connection_;
};

}  // namespace

class QtFaultsTest : public QObject {
  Q_OBJECT

 private slots:
  // Kept by the window: a factory installed twice answers once, so the
  // installer may run from every test's set-up.
  void installingAFactoryTwiceKeepsOne() {
    static int asked = 0;
    const QAccessible::InterfaceFactory counting = [](const QString& className,
                                                      QObject*) -> QAccessibleInterface* {
      if (className == QLatin1String("QObject")) ++asked;
      return nullptr;
    };
    QAccessible::installFactory(counting);
    QAccessible::installFactory(counting);
    QObject plain;
    asked = 0;
    QAccessible::queryAccessibleInterface(&plain);
    QAccessible::removeFactory(counting);
    QCOMPARE(asked, 1);
  }

  // announcer_accessible.cpp: there is no announcement event to send.
  void announcementEventExists() {
    const QMetaEnum events = QMetaEnum::fromType<QAccessible::Event>();
#if JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
    QEXPECT_FAIL("", "Qt has the announcement event from 6.8", Continue);
#endif
    QVERIFY(events.keyToValue("Announcement") != -1);
  }

  // line_edit_accessible.cpp: the text's attribute run is empty.
  void lineEditAttributeRunCoversTheText() {
    QLineEdit edit(QStringLiteral("41"));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    QVERIFY(text != nullptr);
    int start = -1;
    int end = -1;
    text->attributes(0, &start, &end);
#if JOSEPHUS_QT_LINE_EDIT_EMPTY_ATTRIBUTE_RUNS
    QEXPECT_FAIL("", "Qt reports every attribute run of a line edit as empty", Continue);
#endif
    QVERIFY(start <= 0 && end >= 1);
  }

  // text_box_accessible.cpp: assistive technology writes into a read-only box.
  void readOnlyTextBoxRefusesWrites() {
    QPlainTextEdit box(QStringLiteral("report"));
    box.setReadOnly(true);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(face->editableTextInterface() != nullptr);
    face->editableTextInterface()->insertText(0, QStringLiteral("x"));
#if JOSEPHUS_QT_TEXT_EDIT_WRITES_READ_ONLY
    QEXPECT_FAIL("", "Qt writes assistive technology's text into a read-only text edit", Continue);
#endif
    QCOMPARE(box.toPlainText(), QStringLiteral("report"));
  }

  // list_accessible.cpp: a table call on a row the list does not have, made
  // over the bus on a stock list in a process of its own, crashes it where
  // Qt's bridge uses the missing cell.
  void atSpiBridgeTakesAMissingCell() {
    StockListOnTheBus list(QStringLiteral("missing cell canary"));
    QVERIFY2(list.start(), "the stock list did not come up on the bus");
    QDBusMessage call = QDBusMessage::createMethodCall(
        list.bridge, list.path, QStringLiteral("org.a11y.atspi.Table"), QStringLiteral("GetRowExtentAt"));
    call << 5 << 0;  // past the last row
    const QDBusPendingCall pending = list.bus.asyncCall(call, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(pending.isFinished(), 15000);
    QTest::qWait(200);  // for a crash to be seen
    const bool answered =
        pending.reply().type() == QDBusMessage::ReplyMessage && list.server.state() == QProcess::Running;
#if JOSEPHUS_QT_ATSPI_USES_MISSING_CELLS
    QEXPECT_FAIL("", "Qt's bridge uses the missing cell of a row the list does not have", Continue);
#endif
    QVERIFY(answered);
  }

  // list_accessible.cpp: AT-SPI's Selection on a list, where Qt has an
  // interface for it to serve.
  void stockListOffersSelection() {
    StockListOnTheBus list(QStringLiteral("selection canary"));
    QVERIFY2(list.start(), "the stock list did not come up on the bus");
    const QDBusMessage reply = list.bus.call(
        QDBusMessage::createMethodCall(list.bridge, list.path, QStringLiteral("org.a11y.atspi.Accessible"),
                                       QStringLiteral("GetInterfaces")));
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
#if JOSEPHUS_QT_NO_SELECTION_INTERFACE
    QEXPECT_FAIL("", "Qt has no selection interface before 6.5", Continue);
#endif
    QVERIFY(reply.arguments().value(0).toStringList().contains(QStringLiteral("org.a11y.atspi.Selection")));
  }

  // list_accessible.cpp: no attributes to tell a row's place with.
  void objectAttributesExist() {
#if JOSEPHUS_QT_NO_OBJECT_ATTRIBUTES
    QEXPECT_FAIL("", "Qt has the attributes interface from 6.8", Continue);
#endif
    QVERIFY(QAccessible::staticMetaObject.indexOfEnumerator("Attribute") != -1);
  }

  // list_accessible.cpp: a list's current row says it has the focus when
  // the list has not; viewport_accessible.cpp: a text box's viewport says it
  // has the focus along with its box.
  void onlyTheFocusSaysItIsFocused() {
    QStringListModel model({QStringLiteral("1"), QStringLiteral("2")});
    QWidget top;
    auto* box = new QPlainTextEdit(&top);
    auto* list = new QListView(&top);
    list->setModel(&model);
    list->setCurrentIndex(model.index(1));
    box->setFocus();
    top.show();
    top.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&top));
    QCOMPARE(QApplication::focusWidget(), box);
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(list)->tableInterface()->cellAt(1, 0);
    QVERIFY(row != nullptr);
    QVERIFY(QAccessible::queryAccessibleInterface(box)->state().focused);
    {
#if JOSEPHUS_QT_LIST_ROW_KEEPS_FOCUS
      QEXPECT_FAIL("", "Qt's current row says it has the focus when its list has not", Continue);
#endif
      QVERIFY(!row->state().focused);
    }
#if JOSEPHUS_QT_VIEWPORT_SHARES_FOCUS
    QEXPECT_FAIL("", "Qt's viewport says it has its text box's focus", Continue);
#endif
    QVERIFY(!QAccessible::queryAccessibleInterface(box->viewport())->state().focused);
  }

  // list_accessible.cpp: a list's help text is its name.
  void listHelpIsNotItsName() {
    QListView list;
    list.setAccessibleName(QStringLiteral("Номер"));
#if JOSEPHUS_QT_LIST_HELP_IS_ITS_NAME
    QEXPECT_FAIL("", "Qt's list answers every text but its description with its name", Continue);
#endif
    QCOMPARE(QAccessible::queryAccessibleInterface(&list)->text(QAccessible::Help), QString());
  }

  // Not a fault itself: a cell outside the list is missing, which Qt 6.4's
  // AT-SPI bridge then uses without a check (list_accessible.cpp; the
  // bridge's side is held by atSpiBridgeTakesAMissingCell).
  void listAnswersACellOutsideIt() {
    QStringListModel model({QStringLiteral("1"), QStringLiteral("2")});
    QListView list;
    list.setModel(&model);
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&list)->tableInterface();
    QVERIFY(table != nullptr);
    QEXPECT_FAIL("", "Qt's list has no cell past its last row", Continue);
    QVERIFY(table->cellAt(2, 0) != nullptr);
  }

  // list_accessible.cpp: taking the focus, the list tells only of itself.
  void listTellsTheCurrentRowOnFocusIn() {
    QStringListModel model({QStringLiteral("1"), QStringLiteral("2")});
    QWidget top;
    auto* before = new QPushButton(&top);
    auto* list = new QListView(&top);
    list->setModel(&model);
    list->setCurrentIndex(model.index(1));
    before->setFocus();
    top.show();
    top.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&top));
    // The bridge turns on once it has found the accessibility bus.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    seen.clear();
    const QAccessible::UpdateHandler bridge = QAccessible::installUpdateHandler(&Record);
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list);
    QApplication::processEvents();
    QAccessible::installUpdateHandler(bridge);
    QVERIFY(seen.contains(std::pair{QAccessible::Focus, QAccessible::List}));
#if JOSEPHUS_QT_LIST_FOCUS_IN_TELLS_NO_ROW
    QEXPECT_FAIL("", "Qt tells only of the list when it takes the focus", Continue);
#endif
    QVERIFY(seen.contains(std::pair{QAccessible::Focus, QAccessible::ListItem}));
  }

  // list_view.cpp: a list without the focus claims it for its new current
  // row when its current row is taken out.
  void listWithoutFocusClaimsNoneForItsCurrentRow() {
    QStringListModel model({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    QWidget top;
    auto* button = new QPushButton(&top);
    auto* list = new QListView(&top);
    list->setModel(&model);
    list->setCurrentIndex(model.index(1));
    button->setFocus();
    top.show();
    top.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&top));
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    QCOMPARE(QApplication::focusWidget(), button);
    seen.clear();
    const QAccessible::UpdateHandler bridge = QAccessible::installUpdateHandler(&Record);
    model.removeRows(1, 1);
    QApplication::processEvents();
    QAccessible::installUpdateHandler(bridge);
    QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("3"));
#if JOSEPHUS_QT_LIST_CLAIMS_FOCUS_FOR_ITS_ROW
    QEXPECT_FAIL("", "Qt's list view claims the focus for its current row without having it", Continue);
#endif
    QVERIFY(!seen.contains(std::pair{QAccessible::Focus, QAccessible::ListItem}));
  }

  // No workaround (docs/accessibility.md, "Scaling"): Qt's AT-SPI bridge hands out
  // every extent in the window's device-independent pixels, so at a scale
  // factor other than 1 a magnifier or mouse review looks where the control
  // is not drawn. Runs at a scale factor (the qt_faults_scaled tests).
  void atSpiExtentsAreWhereTheControlIsDrawn() {
    QPushButton button(QStringLiteral("here"));
    button.setGeometry(30, 20, 120, 40);
    button.show();
    button.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&button));
    const qreal scale = button.devicePixelRatio();
    if (qFuzzyCompare(scale, 1.0)) QSKIP("the window is not scaled");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);

    // The bridge's connection to the accessibility bus is this process's one
    // other than the canary's own.
    const QDBusMessage address = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    QCOMPARE(address.type(), QDBusMessage::ReplyMessage);
    QDBusConnection bus = QDBusConnection::connectToBus(address.arguments().value(0).toString(),
                                                        QStringLiteral("extents canary"));
    QVERIFY(bus.isConnected());
    QString bridge;
    for (const QString& name : bus.interface()->registeredServiceNames().value()) {
      if (name.startsWith(QLatin1Char(':')) && name != bus.baseService() &&
          bus.interface()->servicePid(name).value() == static_cast<uint>(QCoreApplication::applicationPid()))
        bridge = name;
    }
    QVERIFY(!bridge.isEmpty());

    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/") +
        QString::number(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&button)));
    QDBusMessage call = QDBusMessage::createMethodCall(
        bridge, path, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"));
    call << 0U;  // in screen coordinates
    const QDBusPendingCall pending = bus.asyncCall(call);
    QTRY_VERIFY(pending.isFinished());  // the bridge answers from this event loop
    const QDBusMessage reply = pending.reply();
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    const auto extents = reply.arguments().value(0).value<QDBusArgument>();
    extents.beginStructure();
    extents >> x >> y >> width >> height;
    extents.endStructure();
    QDBusConnection::disconnectFromBus(QStringLiteral("extents canary"));

    const QRect drawn =
        QRectF(QPointF(button.mapToGlobal(QPoint(0, 0))) * scale, QSizeF(button.size()) * scale).toRect();
    qInfo("drawn at (%d,%d) %dx%d, told at (%d,%d) %dx%d", drawn.x(), drawn.y(), drawn.width(),
          drawn.height(), x, y, width, height);
    QEXPECT_FAIL("", "Qt's AT-SPI bridge gives extents in device-independent pixels", Continue);
    QCOMPARE(QRect(x, y, width, height), drawn);
  }

  // high_contrast.cpp: Qt's GTK platform theme gives HighContrastInverse,
  // white on black in GTK, a light palette. Runs under that theme (the
  // qt_faults_gtk_inverse test).
  void gtkThemeGivesInverseHighContrastItsColours() {
    if (qEnvironmentVariable("GTK_THEME") != QLatin1String("HighContrastInverse"))
      QSKIP("runs under GTK's HighContrastInverse theme");
    const QPalette palette = QGuiApplication::palette();
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    qInfo("window %s, text %s", qPrintable(window.name()), qPrintable(text.name()));
#if JOSEPHUS_QT_GTK_INVERSE_HIGH_CONTRAST_IS_LIGHT
    QEXPECT_FAIL("", "Qt's GTK theme takes only a name ending in dark for a dark theme", Continue);
#endif
    QVERIFY(window.lightnessF() < text.lightnessF());
  }

  // button_accessible.cpp: a press is an animated click that lands later.
  void buttonPressClicksAtOnce() {
    QPushButton button;
    QSignalSpy clicks(&button, &QPushButton::clicked);
    QAccessibleActionInterface* action = QAccessible::queryAccessibleInterface(&button)->actionInterface();
    QVERIFY(action != nullptr);
    action->doAction(QAccessibleActionInterface::pressAction());
    action->doAction(QAccessibleActionInterface::pressAction());
#if JOSEPHUS_QT_BUTTON_PRESS_IS_ANIMATED
    QEXPECT_FAIL("", "Qt's press action clicks 100 ms later and drops a press meanwhile", Continue);
    QCOMPARE(clicks.count(), 2);
    QTRY_COMPARE(clicks.count(), 1);  // the one animated click, once it lands
#else
    QCOMPARE(clicks.count(), 2);
#endif
  }

  // push_button.cpp: a click that changes the button paints it twice, once
  // released and once changed.
  void buttonPaintsAClickOnce() {
    QPushButton button(QStringLiteral("before"));
    QObject::connect(&button, &QPushButton::clicked, &button,
                     [&button] { button.setText(QStringLiteral("after")); });
    button.show();
    button.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&button));
    QTest::mousePress(&button, Qt::LeftButton);
    QApplication::processEvents();
    QTest::qWait(50);
    const PaintCount paints(button);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QTRY_COMPARE(button.text(), QStringLiteral("after"));
    QTest::qWait(100);  // the paint that the new caption asked for
    qInfo("the click painted the button %d times", paints.count);
#if JOSEPHUS_QT_BUTTON_PAINTS_BEFORE_CLICKED
    QEXPECT_FAIL("", "Qt paints a button released before it emits clicked", Continue);
#endif
    QCOMPARE(paints.count, 1);
  }

  // line_edit_accessible.cpp: the word or sentence at the end of the text.
  void lineEditAnswersAtTheEndOfItsText_data() {
    QTest::addColumn<int>("boundary");
    QTest::newRow("word") << static_cast<int>(QAccessible::WordBoundary);
    QTest::newRow("sentence") << static_cast<int>(QAccessible::SentenceBoundary);
  }
  void lineEditAnswersAtTheEndOfItsText() {
    QFETCH(int, boundary);
    QLineEdit edit(QStringLiteral("41"));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    QVERIFY(text != nullptr);
    // A call that answers does so in microseconds; one that loops never does.
    const bool returned = ReturnsWithin(std::chrono::seconds(10), [&] {
      int start = 0;
      int end = 0;
      text->textAtOffset(2, static_cast<QAccessible::TextBoundaryType>(boundary), &start, &end);
    });
#if JOSEPHUS_QT_LINE_EDIT_END_OF_TEXT_HANGS
    QEXPECT_FAIL("", "Qt's text search does not come back from the end of the text", Continue);
#endif
    QVERIFY(returned);
  }

  // line_edit_accessible.cpp: a read-only line edit takes text from
  // assistive technology.
  void readOnlyLineEditRefusesWrites() {
    QLineEdit edit(QStringLiteral("41"));
    edit.setReadOnly(true);
    QAccessibleEditableTextInterface* editable =
        QAccessible::queryAccessibleInterface(&edit)->editableTextInterface();
    QVERIFY(editable != nullptr);
    editable->insertText(0, QStringLiteral("1"));
#if JOSEPHUS_QT_LINE_EDIT_WRITES_READ_ONLY
    QEXPECT_FAIL("", "Qt writes assistive technology's text into a read-only line edit", Continue);
#endif
    QCOMPARE(edit.text(), QStringLiteral("41"));
  }

  // list_accessible.cpp: rows and columns the list does not have.
  void listDescribesOnlyItsRowsAndColumns_data() {
    QTest::addColumn<bool>("row");
    QTest::addColumn<int>("at");
    QTest::newRow("row past the last") << true << 2;
    QTest::newRow("row before the first") << true << -1;
    QTest::newRow("second column") << false << 1;
  }
  void listDescribesOnlyItsRowsAndColumns() {
    QFETCH(bool, row);
    QFETCH(int, at);
    QStringListModel model({QStringLiteral("1"), QStringLiteral("2")});
    QListView list;
    list.setModel(&model);
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&list)->tableInterface();
    QVERIFY(table != nullptr);
    const QString description = row ? table->rowDescription(at) : table->columnDescription(at);
#if JOSEPHUS_QT_LIST_DESCRIBES_ANY_ROW
    QEXPECT_FAIL("", "Qt's list describes rows and columns it does not have", Continue);
#endif
    QCOMPARE(description, QString());
  }

  // list_view.cpp: a hidden list's rows say they are on screen.
  void hiddenListRowsAreNotShown() {
    QStringListModel model({QStringLiteral("1"), QStringLiteral("2")});
    QWidget top;
    auto* list = new QListView(&top);
    list->setModel(&model);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    list->hide();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    QVERIFY(face->state().invisible);
    QAccessibleTableInterface* table = face->tableInterface();
    QVERIFY(table != nullptr && table->rowCount() == 2);
    QAccessibleInterface* row = table->cellAt(0, 0);
    QVERIFY(row != nullptr);
#if JOSEPHUS_QT_HIDDEN_LIST_ROWS_SHOW
    QEXPECT_FAIL("", "Qt's rows of a hidden list say they are on screen", Continue);
#endif
    QVERIFY(row->state().invisible);
  }

  // whole_characters.cpp: the length limit cuts a character in two.
  void lineEditLimitKeepsWholeCharacters() {
    QLineEdit edit;
    edit.setMaxLength(3);
    edit.insert(QStringLiteral("12") + QString::fromUtf8("\xF0\x9F\x98\x80"));
    const QString text = edit.text();
#if JOSEPHUS_QT_LINE_EDIT_LIMIT_SPLITS_CHARACTERS
    QEXPECT_FAIL("", "Qt cuts at the length limit inside a surrogate pair", Continue);
#endif
    QVERIFY(!text.isEmpty() && !text.back().isSurrogate());
  }

  // display.cpp: on an X screen of fewer than 15 bits Qt's X11 platform
  // opens the window and paints nothing into it. Runs on such a screen (the
  // qt_faults_8_bit test).
  void xcbPaintsOnAScreenOfFewColours() {
    const int depth = QGuiApplication::primaryScreen()->depth();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || depth >= 15)
      QSKIP("runs on an X screen of fewer than 15 bits");
    QWidget face;
    QPalette palette = face.palette();
    palette.setColor(QPalette::Window, Qt::white);
    face.setPalette(palette);
    face.setAutoFillBackground(true);
    face.resize(120, 80);
    face.show();
    QVERIFY(QTest::qWaitForWindowExposed(&face));
    QTest::qWait(200);
    // Where Qt paints nothing, it has no picture of the window to give either.
    const QImage shot = face.screen()->grabWindow(face.winId()).toImage();
    const QColor middle = shot.isNull() ? QColor() : shot.pixelColor(shot.width() / 2, shot.height() / 2);
    qInfo("%d-bit screen: the window's middle is %s", depth,
          shot.isNull() ? "not to be had" : qPrintable(middle.name()));
#if JOSEPHUS_QT_XCB_PAINTS_NOTHING_BELOW_15_BITS
    QEXPECT_FAIL("", "Qt's X11 platform paints nothing on a screen of fewer than 15 bits", Continue);
#endif
    QCOMPARE(middle, QColor(Qt::white));
  }

  // display.cpp: when its X11 platform cannot start, Qt says xcb-cursor0 is
  // needed to load it even where that library loads. A start of this suite
  // with no display says what Qt says then.
  void xcbCursorHintOnlyWhereTheLibraryIsMissing() {
    if (!QLibrary(QStringLiteral("xcb-cursor"), 0).load()) QSKIP("libxcb-cursor.so.0 is not installed here");
    QProcess start;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    start.setProcessEnvironment(environment);
    start.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-without-display")});
    QVERIFY(start.waitForFinished(60000));
    const QString said = QString::fromUtf8(start.readAllStandardError());
    QVERIFY2(said.contains(QLatin1String("could not connect to display")), qPrintable(said));
#if JOSEPHUS_QT_XCB_CURSOR_HINT_WITHOUT_CAUSE
    QEXPECT_FAIL("", "Qt says xcb-cursor0 is needed where it loads", Continue);
#endif
    QVERIFY2(!said.contains(QLatin1String("xcb-cursor0")), qPrintable(said));
  }

  // main_window.cpp: the count box's limit is set only when it changes.
  void settingTheSameLimitTellsNothing() {
    QLineEdit edit(QStringLiteral("41"));
    edit.setMaxLength(3);
    seen.clear();
    const QAccessible::UpdateHandler bridge = QAccessible::installUpdateHandler(&Record);
    edit.setMaxLength(3);
    QAccessible::installUpdateHandler(bridge);
    QCOMPARE(edit.text(), QStringLiteral("41"));
#if JOSEPHUS_QT_LINE_EDIT_SAME_LIMIT_TELLS_A_CHANGE
    QEXPECT_FAIL("", "Qt tells of a text change when the limit is set again", Continue);
#endif
    QVERIFY(seen.isEmpty());
  }

  // accessibility/focus_selection.cpp: tabbing into a line edit, Qt tells
  // of the text it selects before it tells of the focus.
  void lineEditTellsTheFocusBeforeItsFocusSelection() {
    QWidget top;
    auto* before = new QPushButton(&top);
    auto* edit = new QLineEdit(QStringLiteral("41"), &top);
    edit->move(0, 40);
    before->setFocus();
    top.show();
    top.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&top));
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    seen.clear();
    const QAccessible::UpdateHandler bridge = QAccessible::installUpdateHandler(&Record);
    QTest::keyClick(before, Qt::Key_Tab);
    QAccessible::installUpdateHandler(bridge);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), QStringLiteral("41"));
    const auto focus = seen.indexOf(std::pair{QAccessible::Focus, QAccessible::EditableText});
    const auto selection =
        seen.indexOf(std::pair{QAccessible::TextSelectionChanged, QAccessible::EditableText});
    QVERIFY(focus >= 0);
    QEXPECT_FAIL("", "Qt tells of a line edit's focus selection before its focus", Continue);
    QVERIFY(selection < 0 || selection > focus);
  }
};

int main(int argc, char** argv) {
  // Qt's start where it can reach no display, for the xcb-cursor canary:
  // Qt says why and aborts.
  if (argc > 1 && qstrcmp(argv[1], "--start-without-display") == 0) {
    const QGuiApplication start(argc, argv);
    return 0;
  }
  QApplication app(argc, argv);
  if (argc > 1 && qstrcmp(argv[1], "--serve-stock-list") == 0) return ServeStockList();
  app.setAttribute(Qt::AA_Use96Dpi, true);  // as QTEST_MAIN sets it
  QtFaultsTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "qt_faults_test.moc"
