// The window under the desktop's own palette and under dark desktop palettes:
// every text must read on its face and every control show where the focus
// is, measured on grabbed pixels. The measured ratios are printed, so that a
// run under a real desktop theme (the "desktop" row) gives its figures too.

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QtTest>

#include <algorithm>
#include <array>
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

QImage Pixels(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QRgb Commonest(const QList<QRgb>& pixels) {
  std::map<QRgb, int> counts;
  for (const QRgb rgb : pixels) ++counts[rgb | 0xFF000000U];
  if (counts.empty()) return 0;
  return std::ranges::max_element(counts, {}, &std::pair<const QRgb, int>::second)->first;
}

// The pixels of `rect` that are not inside it by `depth`: a band along its edges.
QList<QPoint> Band(QRect rect, int depth) {
  QList<QPoint> points;
  const QRect inner = rect.adjusted(depth, depth, -depth, -depth);
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (!inner.contains(x, y)) points.append({x, y});
    }
  }
  return points;
}

QList<QRgb> At(const QImage& image, const QList<QPoint>& points) {
  QList<QRgb> pixels;
  for (const QPoint point : points) {
    if (image.rect().contains(point)) pixels.append(image.pixel(point));
  }
  return pixels;
}

// What the focus changes on a control, from its pixels without and with it:
// how thick a closed ring of pixels that change by 3:1 or more runs along
// `ring` (the control's edge, the current row, or wherever the changes lie),
// and how the ring's colour stands against the faces inside and outside it.
struct FocusCue {
  int changed = 0;             // pixels that differ at all
  double commonestChange = 1;  // of the commonest of those changes
  double largestChange = 1;
  int thickness = 0;       // of the ring changed by 3:1 or more
  double leastChange = 1;  // over the ring's inner two pixels
  double inside = 1;       // the ring's colour against the face inside it
  double outside = 1;      // and against the colour just outside it
  QRect ring;
};

QRect ChangedBounds(const QImage& before, const QImage& after) {
  QRect bounds;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      if (Contrast(before.pixel(x, y), after.pixel(x, y)) >= 3) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

FocusCue MeasureFocus(const QImage& before, const QImage& after, QRect ring, const QImage& around,
                      QPoint offset) {
  FocusCue cue;
  cue.ring = ring;
  std::map<std::pair<QRgb, QRgb>, int> changes;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      const QRgb was = before.pixel(x, y) | 0xFF000000U;
      const QRgb is = after.pixel(x, y) | 0xFF000000U;
      if (was == is) continue;
      ++cue.changed;
      ++changes[{was, is}];
      cue.largestChange = std::max(cue.largestChange, Contrast(was, is));
    }
  }
  if (!changes.empty()) {
    const auto& [colours, count] =
        *std::ranges::max_element(changes, {}, &std::pair<const std::pair<QRgb, QRgb>, int>::second);
    cue.commonestChange = Contrast(colours.first, colours.second);
  }
  if (ring.isEmpty()) return cue;
  const int thick = qRound(2 * after.devicePixelRatio());  // two pixels of the window's
  const auto changedEnough = [&](QPoint p) { return Contrast(before.pixel(p), after.pixel(p)) >= 3; };
  const auto thickness = [&](QRect rect) {
    int found = 0;
    for (int depth = 1; depth <= std::min(rect.width(), rect.height()) / 2; ++depth) {
      if (!std::ranges::all_of(Band(rect, depth), changedEnough)) break;
      found = depth;
    }
    return found;
  };
  // The ring may lie a little inside a cue of the style's own that changes
  // only in part (a rounded outline), as far in as it is thick.
  const QRect outermost = ring;
  for (int inset = 0; inset <= thick; ++inset) {
    const QRect inner = outermost.adjusted(inset, inset, -inset, -inset);
    const int found = thickness(inner);
    if (found > cue.thickness) {
      cue.thickness = found;
      ring = inner;
    }
    if (cue.thickness >= thick) break;
  }
  cue.ring = ring;
  const QList<QPoint> band = Band(ring, thick);
  cue.leastChange = 21;
  for (const QPoint p : band)
    cue.leastChange = std::min(cue.leastChange, Contrast(before.pixel(p), after.pixel(p)));
  const QRgb colour = Commonest(At(after, band));
  cue.inside =
      Contrast(colour, Commonest(At(after, Band(ring.adjusted(thick, thick, -thick, -thick), thick))));
  const QRect outer = ring.translated(offset).adjusted(-thick / 2, -thick / 2, thick / 2, thick / 2);
  cue.outside = Contrast(colour, Commonest(At(around, Band(outer, thick / 2))));
  return cue;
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

  // Every control that takes the focus shows it by a ring at least two
  // pixels thick whose pixels change by 3:1 or more when the focus comes and
  // that stands out 3:1 from the face it rings: around a box along its edge,
  // inside a button around its caption, and around the list's current row.
  void focusShows_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ring");  // where the ring runs
    QTest::newRow("description box") << "Text1_0"
                                     << "edge";
    QTest::newRow("count box") << "Text2_0"
                               << "edge";
    QTest::newRow("Count") << "Command1_0"
                           << "caption";
    QTest::newRow("Clear") << "Command1_1"
                           << "caption";
    QTest::newRow("Enter") << "Command1_2"
                           << "caption";
    QTest::newRow("survivors list") << "List1_1"
                                    << "edge";
    QTest::newRow("current row") << "List1_1"
                                 << "row";
    QTest::newRow("current row selected") << "List1_1"
                                          << "selected row";
    QTest::newRow("empty list's first line") << "List1_1"
                                             << "first line";
  }

  void focusShows() {
    QFETCH(QString, name);
    QFETCH(QString, ring);
    auto* widget = control<QWidget>(qPrintable(name));
    auto* list = qobject_cast<QListView*>(widget);
    const bool inList = ring.endsWith(QLatin1String("row")) || ring == QLatin1String("first line");
    if (ring == QLatin1String("first line")) QTest::mouseClick(clear(), Qt::LeftButton);
    if (ring == QLatin1String("selected row")) {
      widget->setFocus(Qt::TabFocusReason);
      QTest::keyClick(widget, Qt::Key_Down);
      QVERIFY(list->selectionModel()->isSelected(list->currentIndex()));
    }
    QWidget* elsewhere = widget == description() ? static_cast<QWidget*>(enter()) : description();
    elsewhere->setFocus(Qt::OtherFocusReason);
    QVERIFY(elsewhere->hasFocus());
    QApplication::processEvents();  // the list's delayed layout, after Clear
    QWidget* shown = inList ? list->viewport() : widget;
    const QImage before = Pixels(shown);
    widget->setFocus(Qt::OtherFocusReason);
    QVERIFY(widget->hasFocus());
    QApplication::processEvents();
    const QImage after = Pixels(shown);
    QCOMPARE(after.size(), before.size());

    // The ring is where the pixels changed by 3:1 or more lie, and must run
    // close along the box's edge, around the caption or along the row.
    const QRect around = ChangedBounds(before, after);
    QRect outer = widget->rect();
    int depth = 4;
    if (ring == QLatin1String("caption")) {
      depth = 10;
    } else if (ring == QLatin1String("first line")) {
      outer = {0, 0, shown->width(), list->gridSize().height()};
    } else if (inList) {
      outer = list->visualRect(list->currentIndex());
    }
    if (inList) depth = 3;
    // The pixels are the screen's, at the scale the window runs at.
    const qreal scale = after.devicePixelRatio();
    const auto onScreen = [scale](QRect rect) {
      return QRectF(QPointF(rect.topLeft()) * scale, QSizeF(rect.size()) * scale).toRect();
    };
    outer = onScreen(outer);
    depth = qRound(depth * scale);
    const QPoint offset = (QPointF(shown->mapTo(window_.get(), QPoint(0, 0))) * scale).toPoint();
    const FocusCue cue = MeasureFocus(before, after, around, Pixels(window_.get()), offset);
    qInfo(
        "%s: %d pixels change, commonest by %.2f:1, most by %.2f:1; ring %d px thick, changed by %.2f:1 at "
        "least, %.2f:1 to the face inside, %.2f:1 to the colour outside",
        qPrintable(QTest::currentDataTag()), cue.changed, cue.commonestChange, cue.largestChange,
        cue.thickness, cue.leastChange, cue.inside, cue.outside);
    QVERIFY2(outer.contains(around) && around.contains(outer.adjusted(depth, depth, -depth, -depth)),
             qPrintable(QStringLiteral("ring (%1,%2 %3x%4)")
                            .arg(around.x())
                            .arg(around.y())
                            .arg(around.width())
                            .arg(around.height())));
    QVERIFY2(cue.thickness >= qRound(2 * scale), qPrintable(QString::number(cue.thickness)));
    QVERIFY2(cue.leastChange >= 3, qPrintable(QString::number(cue.leastChange)));
    QVERIFY2(cue.inside >= 3, qPrintable(QString::number(cue.inside)));
    // Outside a box's ring lies the style's frame, drawn from the window's
    // fixed colour, which no one colour can stand out from as well as from a
    // dark face; inside a control, the face is all around.
    if (ring != QLatin1String("edge")) QVERIFY2(cue.outside >= 3, qPrintable(QString::number(cue.outside)));
  }

  // Where each shown control stands, in twips (15 to the pixel), whatever the
  // colours; a list box shows whole rows only, so it may be shorter.
  void designPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("survivors list") << "List1_1" << QRect(360, 1080, 1215, 1485);
    QTest::newRow("Enter") << "Command1_2" << QRect(3840, 1200, 1575, 495);
    QTest::newRow("Clear") << "Command1_1" << QRect(5280, 2280, 1575, 495);
    QTest::newRow("count box") << "Text2_0" << QRect(4560, 720, 1095, 405);
    QTest::newRow("Count") << "Command1_0" << QRect(360, 2640, 1575, 495);
    QTest::newRow("description box") << "Text1_0" << QRect(120, 3240, 6735, 1815);
    QTest::newRow("Number label") << "Label1_2" << QRect(360, 720, 1215, 375);
    QTest::newRow("count prompt") << "Label1_1" << QRect(1920, 720, 2655, 375);
    QTest::newRow("title") << "Label1_0" << QRect(960, 0, 4575, 375);
  }

  void designPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    auto* widget = control<QWidget>(qPrintable(name));
    const QRect placed(widget->mapTo(window_.get(), QPoint(0, 0)) * 15, widget->size() * 15);
    QCOMPARE(placed.topLeft(), twips.topLeft());
    QCOMPARE(placed.width(), twips.width());
    if (qobject_cast<QListView*>(widget) != nullptr) {
      QVERIFY2(placed.height() <= twips.height() && placed.height() > twips.height() / 2,
               qPrintable(QString::number(placed.height())));
    } else {
      QCOMPARE(placed.height(), twips.height());
    }
    QCOMPARE(widget->font(), window_->font());
  }

  // When the desktop asks for high contrast, the controls the design colours
  // take the desktop's colours instead, face and text; otherwise they keep
  // the design's. Run where a test has set up the desktop and says in
  // JOSEPHUS_TEST_HIGH_CONTRAST whether it asks: 1, 0, "inverse" for light
  // text on dark faces, whatever shades Qt knows of them, or "black" for
  // black on white where the desktop's own colours stay the usual ones.
  void contrastFollowsTheDesktop_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("design");  // the design's face
    const QColor label(0xFF, 0xC0, 0x80);
    QTest::newRow("window") << "centralwidget" << QColor(0xC0, 0xC0, 0xFF);
    QTest::newRow("title") << "Label1_0" << label;
    QTest::newRow("count prompt") << "Label1_1" << label;
    QTest::newRow("Number label") << "Label1_2" << label;
    QTest::newRow("Count") << "Command1_0" << QColor(0x80, 0xFF, 0x80);
    QTest::newRow("Clear") << "Command1_1" << QColor(0xFF, 0x00, 0x00);
    QTest::newRow("Enter") << "Command1_2" << QColor(0xFF, 0x80, 0xFF);
  }

  void contrastFollowsTheDesktop() {
    QFETCH(QString, name);
    QFETCH(QColor, design);
    if (!qEnvironmentVariableIsSet("JOSEPHUS_TEST_HIGH_CONTRAST"))
      QSKIP("needs a desktop that a test has set up with or without high contrast");
    const QString wanted = qEnvironmentVariable("JOSEPHUS_TEST_HIGH_CONTRAST");
    auto* widget = control<QWidget>(qPrintable(name));
    const bool button = qobject_cast<QPushButton*>(widget) != nullptr;
    const bool window = widget->objectName() == QLatin1String("centralwidget");
    QRect area = widget->rect();
    if (button) area.adjust(8, 8, -8, -8);  // inside the bevel and the focus ring
    if (window) area = {0, 26, 20, 40};     // left of the list
    const Measured measured = Measure(widget, area);
    qInfo("%s: face %s, text %.2f:1", qPrintable(name), qPrintable(QColor(measured.face).name()),
          measured.contrast);
    if (wanted == QLatin1String("0")) {
      QCOMPARE(QColor(measured.face), QColor(design.rgb()));
    } else if (wanted == QLatin1String("black")) {
      // GNOME's setting alone leaves the desktop's usual colours: the window
      // takes black on white itself.
      QCOMPARE(QColor(measured.face), QColor(Qt::white));
      if (!window) QVERIFY2(measured.contrast >= 20, qPrintable(QString::number(measured.contrast)));
    } else if (wanted == QLatin1String("inverse")) {
      QVERIFY2(Luminance(measured.face) <= 0.05, qPrintable(QColor(measured.face).name()));
      if (!window) QVERIFY2(measured.contrast >= 7, qPrintable(QString::number(measured.contrast)));
    } else {
      const QPalette& desktop = QApplication::palette();
      const QColor face = desktop.color(button ? QPalette::Button : QPalette::Window);
      QCOMPARE(QColor(measured.face), QColor(face.rgb()));
      // The text in the desktop's colour: its darkest or lightest pixel
      // stands out about as far as that colour does.
      const QColor text = desktop.color(button ? QPalette::ButtonText : QPalette::WindowText);
      if (!window)
        QVERIFY2(measured.contrast >= 0.9 * Contrast(text.rgb(), face.rgb()),
                 qPrintable(QString::number(measured.contrast)));
    }
  }

  // Under high contrast every control's edge stands out 3:1 or more from
  // the window around it, on each of its four sides, without the focus: at
  // every point along a side, some pixel of the control's outer three (its
  // frame, or its face where the face itself stands out) against the
  // window's pixel just outside. Run where a test has set up a desktop that
  // asks for high contrast (JOSEPHUS_TEST_HIGH_CONTRAST 1 or "inverse").
  void edgesStandOut_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("survivors list") << "List1_1";
    QTest::newRow("Enter") << "Command1_2";
    QTest::newRow("Clear") << "Command1_1";
    QTest::newRow("count box") << "Text2_0";
    QTest::newRow("Count") << "Command1_0";
    QTest::newRow("description box") << "Text1_0";
    QTest::newRow("Count disabled") << "Command1_0 disabled";
    QTest::newRow("Enter disabled") << "Command1_2 disabled";
  }

  void edgesStandOut() {
    QFETCH(QString, name);
    const QString wanted = qEnvironmentVariable("JOSEPHUS_TEST_HIGH_CONTRAST");
    if (wanted.isEmpty() || wanted == QLatin1String("0"))
      QSKIP("needs a desktop that a test has set up to ask for high contrast");
    auto* widget = control<QWidget>(qPrintable(name.section(QLatin1Char(' '), 0, 0)));
    if (name.endsWith(QLatin1String("disabled"))) {
      // Count disables Enter, and Count is disabled by Clear.
      QTest::mouseClick(widget == count() ? clear() : count(), Qt::LeftButton);
      QVERIFY(!widget->isEnabled());
    }
    // Nothing has the focus: the window's own edges only.
    description()->clearFocus();
    for (QWidget* other : window_->findChildren<QWidget*>()) other->clearFocus();
    QApplication::processEvents();
    const QImage image = Pixels(window_.get());
    const qreal scale = image.devicePixelRatio();
    const QRect placed(widget->mapTo(window_.get(), QPoint(0, 0)), widget->size());
    const QRect area = QRectF(QPointF(placed.topLeft()) * scale, QSizeF(placed.size()) * scale).toRect();
    const int depth = qRound(3 * scale);
    struct Side {
      const char* name;
      QPoint start, step, inward;
      int length;
    };
    // Along each side, a few pixels short of the corners, which styles round.
    const int corner = qRound(4 * scale);
    const std::array sides{
        Side{"top", area.topLeft() + QPoint(corner, 0), {1, 0}, {0, 1}, area.width() - 2 * corner},
        Side{"bottom", area.bottomLeft() + QPoint(corner, 0), {1, 0}, {0, -1}, area.width() - 2 * corner},
        Side{"left", area.topLeft() + QPoint(0, corner), {0, 1}, {1, 0}, area.height() - 2 * corner},
        Side{"right", area.topRight() + QPoint(0, corner), {0, 1}, {-1, 0}, area.height() - 2 * corner},
    };
    QStringList figures;
    double least = 21;
    for (const Side& side : sides) {
      double sideLeast = 21;
      for (int i = 0; i < side.length; ++i) {
        const QPoint edge = side.start + side.step * i;
        const QPoint outside = edge - side.inward;
        if (!image.rect().contains(outside)) continue;
        double best = 1;
        for (int d = 0; d < depth; ++d) {
          best = std::max(best, Contrast(image.pixel(edge + side.inward * d), image.pixel(outside)));
        }
        sideLeast = std::min(sideLeast, best);
      }
      figures << QStringLiteral("%1 %2:1").arg(QLatin1String(side.name)).arg(sideLeast, 0, 'f', 2);
      least = std::min(least, sideLeast);
    }
    qInfo("%s edges: %s", qPrintable(name), qPrintable(figures.join(QStringLiteral(", "))));
    QVERIFY2(least >= 3, qPrintable(figures.join(QStringLiteral(", "))));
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
