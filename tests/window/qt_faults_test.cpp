// Qt's own accessibility, without the window's interfaces installed, on a
// virtual X display with the accessibility bus: each case holds the stock
// behaviour that window/accessibility/ works around to be still faulty. A Qt that fixes one shows up here as
// an unexpected pass, and that workaround can then go.

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QLineEdit>
#include <QListView>
#include <QMetaEnum>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

namespace {

// Qt's update handler takes no context, so the recorder writes here.
QList<std::pair<QAccessible::Event, QAccessible::Role>> seen;

void Record(QAccessibleEvent* event) {
  QAccessibleInterface* face = event->accessibleInterface();
  seen.append({event->type(), face != nullptr ? face->role() : QAccessible::NoRole});
}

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

  // announcer_accessible.cpp, compiled before Qt 6.8: there is no
  // announcement event to send.
  void announcementEventExists() {
    const QMetaEnum events = QMetaEnum::fromType<QAccessible::Event>();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QEXPECT_FAIL("", "Qt 6.4 has no announcement event", Continue);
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
    QEXPECT_FAIL("", "Qt 6.4 reports every attribute run of a line edit as empty", Continue);
    QVERIFY(start <= 0 && end >= 1);
  }

  // text_box_accessible.cpp: assistive technology writes into a read-only box.
  void readOnlyTextBoxRefusesWrites() {
    QPlainTextEdit box(QStringLiteral("report"));
    box.setReadOnly(true);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(face->editableTextInterface() != nullptr);
    face->editableTextInterface()->insertText(0, QStringLiteral("x"));
    QEXPECT_FAIL("", "Qt 6.4 writes assistive technology's text into a read-only text edit", Continue);
    QCOMPARE(box.toPlainText(), QStringLiteral("report"));
  }

  // list_accessible.cpp: a cell outside the list is missing, which the AT-SPI
  // adaptor then uses without a check.
  void listAnswersACellOutsideIt() {
    QStringListModel model({QStringLiteral("1"), QStringLiteral("2")});
    QListView list;
    list.setModel(&model);
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&list)->tableInterface();
    QVERIFY(table != nullptr);
    QEXPECT_FAIL("", "Qt 6.4's list has no cell past its last row", Continue);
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
    QApplication::setActiveWindow(&top);
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    // The bridge turns on once it has found the accessibility bus.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    seen.clear();
    const QAccessible::UpdateHandler bridge = QAccessible::installUpdateHandler(&Record);
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list);
    QApplication::processEvents();
    QAccessible::installUpdateHandler(bridge);
    QVERIFY(seen.contains(std::pair{QAccessible::Focus, QAccessible::List}));
    QEXPECT_FAIL("", "Qt 6.4 tells only of the list when it takes the focus", Continue);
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
    QApplication::setActiveWindow(&top);
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    QCOMPARE(QApplication::focusWidget(), button);
    seen.clear();
    const QAccessible::UpdateHandler bridge = QAccessible::installUpdateHandler(&Record);
    model.removeRows(1, 1);
    QApplication::processEvents();
    QAccessible::installUpdateHandler(bridge);
    QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("3"));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QEXPECT_FAIL("", "Qt 6.4's list view claims the focus for its current row without having it", Continue);
#endif
    QVERIFY(!seen.contains(std::pair{QAccessible::Focus, QAccessible::ListItem}));
  }

  // No workaround (README, "Scaled desktops"): Qt's AT-SPI bridge hands out
  // every extent in the window's device-independent pixels, so at a scale
  // factor other than 1 a magnifier or mouse review looks where the control
  // is not drawn. Runs at a scale factor (the qt_faults_scaled tests).
  void atSpiExtentsAreWhereTheControlIsDrawn() {
    QPushButton button(QStringLiteral("here"));
    button.setGeometry(30, 20, 120, 40);
    button.show();
    QApplication::setActiveWindow(&button);
    QVERIFY(QTest::qWaitForWindowExposed(&button));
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
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    QEXPECT_FAIL("", "Qt 6.4's GTK theme takes only a name ending in dark for a dark theme", Continue);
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
    QEXPECT_FAIL("", "Qt 6.4's press action clicks 100 ms later and drops a press meanwhile", Continue);
    QCOMPARE(clicks.count(), 2);
    QTRY_COMPARE(clicks.count(), 1);  // the one animated click, once it lands
  }
};

QTEST_MAIN(QtFaultsTest)
#include "qt_faults_test.moc"
