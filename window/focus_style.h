#pragma once

#include <QProxyStyle>

namespace josephus {

// A style that shows the keyboard focus where a low-vision user finds it: a
// solid ring two pixels thick in the colour of the control's own text (or
// black or white where that colour does not stand out from the face). Boxes
// carry it along their edge, a button around its caption, a list around its
// current row. Everything else is drawn by the style it wraps.
class FocusStyle final : public QProxyStyle {
  Q_OBJECT

 public:
  // Takes `base`; without one it wraps the application's style.
  explicit FocusStyle(QStyle* base);

  // The pixels of a ring `rect` holds along its edges.
  static constexpr int kRingWidth = 2;

  // Under high contrast every control also carries a solid edge, a pixel
  // wide, that stands out from the window around it on all four sides: the
  // styles' own bevels and frames fade into a white or black window.
  void setEdged(bool edged) { edged_ = edged; }

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;

 private:
  bool edged_ = false;
};

}  // namespace josephus
