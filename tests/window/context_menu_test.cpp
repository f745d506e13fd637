// Qt's own texts in the window: the text boxes' context menus, opened with
// a right click, read in Bulgarian.

#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>

#include "window/qt_translation.h"
#include "window_fixture.h"

class ContextMenuTest : public josephus::testing::WindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(josephus::LoadQtTranslation(*QCoreApplication::instance())); }
  void init() { QVERIFY(openWindow()); }
  void cleanup() { window_.reset(); }

  void menusReadInBulgarian_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");  // some of the actions, without their accelerator marks
    QTest::newRow("count box") << "Text2_0"
                               << QStringList{QString::fromUtf8("Копиране"), QString::fromUtf8("Поставяне"),
                                              QString::fromUtf8("Изрязване"),
                                              QString::fromUtf8("Избиране на всичко")};
    QTest::newRow("description box") << "Text1_0"
                                     << QStringList{QString::fromUtf8("Копиране"),
                                                    QString::fromUtf8("Избиране на всичко")};
  }

  void menusReadInBulgarian() {
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    auto* box = control<QWidget>(qPrintable(name));
    // A right click through the window, as the pointer gives it.
    const QPoint at = box->mapTo(window_.get(), box->rect().center());
    QTest::mouseClick(window_->windowHandle(), Qt::RightButton, {}, at);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator())
        texts << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
    menu->close();
    qInfo("%s", qPrintable(texts.join(QStringLiteral(" | "))));
    for (const QString& text : expected)
      QVERIFY2(texts.contains(text), qPrintable(texts.join(QLatin1Char(','))));
    // No action is left in English.
    for (const QString& text : texts)
      QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(text));
  }
};

QTEST_MAIN(ContextMenuTest)
#include "context_menu_test.moc"
