// The live window on the offscreen platform, held against the design as
// written out here in pixels, and driven with real mouse and key events.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

#include "window/list_box.h"
#include "window/main_window.h"

using josephus::MainWindow;

namespace {

const QString kReport = QString::fromUtf8("Останалите номера в кръга са: \n16\n31\n");

QColor PixelOf(QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }

QStringList Rows(josephus::ListBox* list) {
  QStringList rows;
  for (int row = 0; row < list->rowCount(); ++row) rows << list->rowText(row);
  return rows;
}

QStringList Numbers(int to) {
  QStringList out;
  for (int i = 1; i <= to; ++i) out << QString::number(i);
  return out;
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private:
  template <typename T>
  T* control(const char* name) const {
    auto* widget = window_->findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) qFatal("no control %s", name);
    return widget;
  }
  QPushButton* count() const { return control<QPushButton>("Command1_0"); }
  QPushButton* clear() const { return control<QPushButton>("Command1_1"); }
  QPushButton* enter() const { return control<QPushButton>("Command1_2"); }
  QLineEdit* countBox() const { return control<QLineEdit>("Text2_0"); }
  QPlainTextEdit* description() const { return control<QPlainTextEdit>("Text1_0"); }
  josephus::ListBox* survivors() const { return control<josephus::ListBox>("List1_1"); }

  void typeCount(const QString& text) {
    countBox()->setFocus();
    QTest::keyClick(countBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(countBox(), Qt::Key_Backspace);
    QTest::keyClicks(countBox(), text);
  }

  std::unique_ptr<MainWindow> window_;

 private slots:
  void init() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() { window_.reset(); }

  void window() {
    QCOMPARE(window_->size(), QSize(461, 345));
    QCOMPARE(window_->windowTitle().section(QLatin1Char(' '), 1), QString::fromUtf8("Логика - Йосиф Флавий"));
    QVERIFY(!window_->windowTitle().section(QLatin1Char(' '), 0, 0).isEmpty());
    QCOMPARE(PixelOf(window_.get(), {2, 2}), QColor(0xC0, 0xC0, 0xFF));
    QCOMPARE(PixelOf(window_.get(), {458, 150}), QColor(0xC0, 0xC0, 0xFF));
    QCOMPARE(window_->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(window_->font().pointSize(), 12);
    const QList<QSize> sizes = window_->windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(32, 32)));
    QVERIFY(window_->windowIcon()
                .pixmap(32, 32)
                .toImage()
                .convertToFormat(QImage::Format_Indexed8)
                .colorCount() <= 256);
  }

  void designTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QColor>("color");  // invalid: the style's own
    QTest::addColumn<QString>("text");
    const QColor none;
    QTest::newRow("survivors list") << "List1_1" << QRect(24, 72, 81, 99) << true << none << "";
    QTest::newRow("Enter") << "Command1_2" << QRect(256, 80, 105, 33) << true << QColor(0xFF, 0x80, 0xFF)
                           << QString::fromUtf8("Въведи");
    QTest::newRow("Clear") << "Command1_1" << QRect(352, 152, 105, 33) << true << QColor(0xFF, 0x00, 0x00)
                           << QString::fromUtf8("Чисти");
    QTest::newRow("count box") << "Text2_0" << QRect(304, 48, 73, 27) << true << none << "41";
    QTest::newRow("Count") << "Command1_0" << QRect(24, 176, 105, 33) << true << QColor(0x80, 0xFF, 0x80)
                           << QString::fromUtf8("Броилка");
    QTest::newRow("working list") << "List1_0" << QRect(128, 72, 81, 99) << false << none << "";
    QTest::newRow("spare text box")
        << "Text1_1" << QRect(64, 256, 449, 121) << false << none
        << QString::fromUtf8(
               "Неприятното в това да си първият, направил нещо по \n"
               "правилния начин, е, че никой не оценява колко трудно е \nбило. \n");
    QTest::newRow("description box") << "Text1_0" << QRect(8, 216, 449, 121) << true << none << "";
    QTest::newRow("Number label") << "Label1_2" << QRect(24, 48, 81, 25) << true << QColor(0xFF, 0xC0, 0x80)
                                  << QString::fromUtf8("Номер");
    QTest::newRow("count prompt") << "Label1_1" << QRect(128, 48, 177, 25) << true << QColor(0xFF, 0xC0, 0x80)
                                  << QString::fromUtf8("Брой участници в кръга:");
    QTest::newRow("title") << "Label1_0" << QRect(64, 0, 305, 25) << true << QColor(0xFF, 0xC0, 0x80)
                           << QString::fromUtf8("Броене в кръг - задача на Йосиф Флавий");
  }

  void designTable() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QFETCH(QColor, color);
    QFETCH(QString, text);
    auto* widget = window_->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->isVisible(), visible);
    QCOMPARE(widget->font(), window_->font());
    if (color.isValid()) {
      // A corner away from the caption shows the face colour itself.
      QCOMPARE(PixelOf(widget, {widget->width() - 4, 4}), color);
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) QCOMPARE(button->text(), text);
    if (auto* label = qobject_cast<QLabel*>(widget)) QCOMPARE(label->text(), text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) QCOMPARE(edit->text(), text);
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
      QVERIFY(box->isReadOnly());
      QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
      if (!text.isEmpty()) QCOMPARE(box->toPlainText(), text);
    }
  }

  void startUp() {
    QCOMPARE(Rows(survivors()), Numbers(41));
    QCOMPARE(Rows(control<josephus::ListBox>("List1_0")), Numbers(41));
    const QString statement = description()->toPlainText();
    QCOMPARE(statement.count(QLatin1Char('\n')), 9);
    QVERIFY(statement.startsWith(QString::fromUtf8("Йосиф Флавий е историческа личност.")));
    QVERIFY(statement.endsWith(QString::fromUtf8("максимален брой участници - 999.\n")));
    QVERIFY(!statement.contains(QLatin1Char('\r')));
    QVERIFY(count()->isEnabled() && clear()->isEnabled() && enter()->isEnabled());
    QCOMPARE(countBox()->maxLength(), 3);
    QVERIFY(!countBox()->isReadOnly());
  }

  void tabOrder() {
    QWidget* start = description();
    start->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), start);
    const QList<QWidget*> expected = {count(), countBox(), clear(), enter(), survivors(), description()};
    for (QWidget* next : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    for (const char* never : {"Label1_0", "Label1_1", "Label1_2", "List1_0", "Text1_1"}) {
      QCOMPARE(window_->findChild<QWidget*>(QString::fromLatin1(never))->focusPolicy(), Qt::NoFocus);
    }
  }

  void accessibleNames() {
    const std::pair<QWidget*, QString> named[] = {
        {count(), QString::fromUtf8("Броилка")},
        {clear(), QString::fromUtf8("Чисти")},
        {enter(), QString::fromUtf8("Въведи")},
        {countBox(), QString::fromUtf8("Брой участници в кръга:")},
        {survivors(), QString::fromUtf8("Номер")},
        {description(), QString::fromUtf8("Броене в кръг - задача на Йосиф Флавий")},
    };
    for (const auto& [widget, name] : named) {
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
      QVERIFY(face != nullptr);
      QCOMPARE(face->text(QAccessible::Name), name);
    }
    // The survivors list reads as a list of its rows.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(survivors());
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 41);
    QCOMPARE(list->child(0)->role(), QAccessible::ListItem);
    QCOMPARE(list->child(40)->text(QAccessible::Name), QStringLiteral("41"));
    QCOMPARE(list->indexOfChild(list->child(7)), 7);
    QTest::mouseClick(count(), Qt::LeftButton);
    QCOMPARE(list->childCount(), 40);
    QCOMPARE(list->child(2)->text(QAccessible::Name), QStringLiteral("4"));
    QVERIFY(list->child(40) == nullptr);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(count());
    QCOMPARE(button->role(), QAccessible::Button);
    QVERIFY(button->actionInterface() != nullptr);
  }

  void wholeGameByClicks() {
    for (int press = 1; press <= 39; ++press) {
      QTest::mouseClick(count(), Qt::LeftButton);
      QCOMPARE(survivors()->rowCount(), 41 - press);
      QVERIFY(!enter()->isEnabled());
    }
    QCOMPARE(Rows(survivors()), (QStringList{"16", "31"}));
    QVERIFY(count()->isEnabled());
    QTest::mouseClick(count(), Qt::LeftButton);
    QCOMPARE(description()->toPlainText(), kReport);
    QVERIFY(!count()->isEnabled());
    QCOMPARE(window_->state().Text1[josephus::kDescriptionBox].text,
             "Останалите номера в кръга са: \r\n16\r\n31\r\n");
    // A disabled button takes no clicks.
    QTest::mouseClick(count(), Qt::LeftButton);
    QCOMPARE(description()->toPlainText(), kReport);
  }

  void spaceActsAsAClick() {
    count()->setFocus();
    QTest::keyClick(count(), Qt::Key_Space);
    QCOMPARE(survivors()->rowCount(), 40);
    QCOMPARE(Rows(survivors()).mid(0, 3), (QStringList{"1", "2", "4"}));
  }

  void countBoxTakesThreeCharacters() {
    typeCount(QStringLiteral("1234"));
    QCOMPARE(countBox()->text(), QStringLiteral("123"));
    QCOMPARE(window_->state().Text2[josephus::kCountBox].text, "123");
  }

  void enterLocksTheCountBox() {
    typeCount(QStringLiteral("10"));
    QTest::mouseClick(enter(), Qt::LeftButton);
    QCOMPARE(Rows(survivors()), Numbers(10));
    QVERIFY(countBox()->isReadOnly());
    countBox()->setFocus();
    QTest::keyClicks(countBox(), QStringLiteral("9"));
    QTest::keyClick(countBox(), Qt::Key_Backspace);
    QCOMPARE(countBox()->text(), QStringLiteral("10"));
    QCOMPARE(window_->state().Text2[josephus::kCountBox].text, "10");
  }

  void descriptionTakesNoTyping() {
    const QString before = description()->toPlainText();
    description()->setFocus();
    QTest::keyClicks(description(), QStringLiteral("abc"));
    QTest::keyClick(description(), Qt::Key_Delete);
    QCOMPARE(description()->toPlainText(), before);
  }

  void clearEmptiesEverything() {
    QTest::mouseClick(count(), Qt::LeftButton);
    QTest::mouseClick(clear(), Qt::LeftButton);
    QCOMPARE(survivors()->rowCount(), 0);
    QCOMPARE(control<josephus::ListBox>("List1_0")->rowCount(), 0);
    QCOMPARE(countBox()->text(), QString());
    QVERIFY(!countBox()->isReadOnly());
    QCOMPARE(description()->toPlainText(), QString());
    QVERIFY(!count()->isEnabled());
    QVERIFY(enter()->isEnabled());
    QVERIFY(clear()->isEnabled());
    // A refused count keeps Count disabled; a good one starts a new game.
    QTest::mouseClick(enter(), Qt::LeftButton);
    QVERIFY(!count()->isEnabled());
    typeCount(QStringLiteral("3e1"));
    QTest::mouseClick(enter(), Qt::LeftButton);
    QCOMPARE(Rows(survivors()), Numbers(30));
    QVERIFY(count()->isEnabled());
  }

  void largeCircleScrollsAndKeepsItsPlace() {
    typeCount(QStringLiteral("3e4"));
    QTest::mouseClick(enter(), Qt::LeftButton);
    QCOMPARE(survivors()->rowCount(), 30000);
    survivors()->verticalScrollBar()->setValue(survivors()->verticalScrollBar()->maximum());
    const int bottom = survivors()->verticalScrollBar()->value();
    QVERIFY(bottom > 0);
    QTest::mouseClick(count(), Qt::LeftButton);
    QCOMPARE(survivors()->rowCount(), 29999);
    QCOMPARE(survivors()->rowText(2), QStringLiteral("4"));
    QVERIFY(survivors()->verticalScrollBar()->value() >= bottom - 1);
  }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
