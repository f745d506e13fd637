// The window under the desktop's own palette and under dark desktop palettes:
// every text must read on its face, measured on grabbed pixels. The measured
// ratios are printed, so that a run under a real desktop theme (the "desktop"
// row) gives its figures too.

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>

#include "window_fixture.h"

namespace {

// The web accessibility guidelines' relative luminance and contrast ratio.
double Luminance(QRgb rgb) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double Contrast(QRgb one, QRgb other) {
  const double a = Luminance(one);
  const double b = Luminance(other);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Measured {
  QRgb face;        // the commonest colour in the area
  double contrast;  // of the pixel that stands out most from it: the core of a glyph's stroke
};

Measured Measure(QWidget* widget, QRect area) {
  const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000U];
  }
  const QRgb face = std::ranges::max_element(counts, {}, &std::pair<const QRgb, int>::second)->first;
  double contrast = 1;
  for (const auto& [rgb, count] : counts) contrast = std::max(contrast, Contrast(rgb, face));
  return {face, contrast};
}

// A desktop palette from the colours a theme gives its roles.
struct Theme {
  QColor window, windowText, base, text, button, buttonText, disabledText, highlight, highlightedText;
};

QPalette PaletteOf(const Theme& theme) {
  QPalette palette(theme.windowText, theme.button, theme.button.lighter(150), theme.button.darker(200),
                   theme.button.darker(150), theme.text, Qt::white, theme.base, theme.window);
  palette.setColor(QPalette::ButtonText, theme.buttonText);
  palette.setColor(QPalette::Highlight, theme.highlight);
  palette.setColor(QPalette::HighlightedText, theme.highlightedText);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, theme.disabledText);
  }
  return palette;
}

// What Qt's GTK platform theme makes of GTK_THEME=Adwaita:dark.
const Theme kAdwaitaDark{QColor(0x32, 0x32, 0x32), QColor(0xF0, 0xF0, 0xF0), QColor(0x24, 0x24, 0x24),
                         QColor(0xF0, 0xF0, 0xF0), QColor(0x32, 0x32, 0x32), QColor(0xF0, 0xF0, 0xF0),
                         QColor(0x82, 0x82, 0x82), QColor(0x30, 0x8C, 0xC6), QColor(0xF0, 0xF0, 0xF0)};
// What Qt's KDE platform theme reads from a kdeglobals holding Breeze Dark.
const Theme kBreezeDark{QColor(0x2A, 0x2E, 0x32), QColor(0xFC, 0xFC, 0xFC), QColor(0x1B, 0x1E, 0x20),
                        QColor(0xFC, 0xFC, 0xFC), QColor(0x31, 0x36, 0x3B), QColor(0xFC, 0xFC, 0xFC),
                        QColor(0x62, 0x6C, 0x76), QColor(0x3D, 0xAE, 0xE9), QColor(0xFC, 0xFC, 0xFC)};

}  // namespace

class PaletteTest : public josephus::testing::WindowFixture {
  Q_OBJECT

  QPalette desktop_;

  void usePalette() {
    QFETCH_GLOBAL(QPalette, palette);
    QApplication::setPalette(palette);
  }

 private slots:
  void initTestCase() {
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    desktop_ = QApplication::palette();
  }

  void initTestCase_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("desktop") << QApplication::palette();
    QTest::newRow("Adwaita dark") << PaletteOf(kAdwaitaDark);
    QTest::newRow("Breeze Dark") << PaletteOf(kBreezeDark);
  }

  void init() {
    usePalette();
    QVERIFY(openWindow());
  }
  void cleanup() {
    window_.reset();
    QApplication::setPalette(desktop_);
  }

  // The design's faces keep their colours and black text reads on each.
  void fixedFacesRead_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("disabledBy");  // the button whose click disables it, or none
    QTest::addColumn<QColor>("face");
    QTest::addColumn<double>("least");
    const QColor label(0xFF, 0xC0, 0x80);
    QTest::newRow("title") << "Label1_0"
                           << "" << label << 4.5;
    QTest::newRow("count prompt") << "Label1_1"
                                  << "" << label << 4.5;
    QTest::newRow("Number label") << "Label1_2"
                                  << "" << label << 4.5;
    QTest::newRow("Count") << "Command1_0"
                           << "" << QColor(0x80, 0xFF, 0x80) << 4.5;
    QTest::newRow("Clear") << "Command1_1"
                           << "" << QColor(0xFF, 0x00, 0x00) << 4.5;
    QTest::newRow("Enter") << "Command1_2"
                           << "" << QColor(0xFF, 0x80, 0xFF) << 4.5;
    QTest::newRow("Count disabled") << "Command1_0"
                                    << "Command1_1" << QColor(0x80, 0xFF, 0x80) << 3.0;
    QTest::newRow("Enter disabled") << "Command1_2"
                                    << "Command1_0" << QColor(0xFF, 0x80, 0xFF) << 3.0;
  }

  void fixedFacesRead() {
    QFETCH(QString, name);
    QFETCH(QString, disabledBy);
    QFETCH(QColor, face);
    QFETCH(double, least);
    if (!disabledBy.isEmpty())
      QTest::mouseClick(control<QPushButton>(qPrintable(disabledBy)), Qt::LeftButton);
    auto* widget = control<QWidget>(qPrintable(name));
    QCOMPARE(widget->isEnabled(), disabledBy.isEmpty());
    // Inside a button's raised frame; a label's whole face.
    const int inset = qobject_cast<QPushButton*>(widget) != nullptr ? 4 : 0;
    const Measured measured = Measure(widget, widget->rect().adjusted(inset, inset, -inset, -inset));
    qInfo("%s: %.2f:1", qPrintable(name + (disabledBy.isEmpty() ? "" : " disabled")), measured.contrast);
    QCOMPARE(QColor(measured.face), face);
    QVERIFY2(measured.contrast >= least, qPrintable(QString::number(measured.contrast)));
  }

  // The list and the text box follow the desktop, face and text.
  void desktopFacesFollowTheDesktop_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("survivors list") << "List1_1";
    QTest::newRow("description box") << "Text1_0";
    QTest::newRow("count box") << "Text2_0";
  }

  void desktopFacesFollowTheDesktop() {
    QFETCH(QString, name);
    QFETCH_GLOBAL(QPalette, palette);
    auto* widget = control<QWidget>(qPrintable(name));
    QWidget* face = widget;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) face = area->viewport();
    const QRect inside = face->rect().adjusted(3, 3, -3, -3);
    const Measured measured = Measure(face, inside);
    qInfo("%s: %.2f:1", qPrintable(name), measured.contrast);
    QCOMPARE(QColor(measured.face), QColor(palette.color(QPalette::Active, QPalette::Base).rgb()));
    QVERIFY2(measured.contrast >= 4.5, qPrintable(QString::number(measured.contrast)));
  }
};

QTEST_MAIN(PaletteTest)
#include "palette_test.moc"
