// Build-time helper: writes the window icon, drawn once in josephus_icon.xpm,
// as the PNGs that desktops show, one per size of the icon theme, and the ICO
// that the Windows resources embed.
// Usage: icon_export OUTPUT.ico THEME_DIR NAME
// (THEME_DIR/<size>x<size>/apps/NAME.png for each size)

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>

#include <array>
#include <cstdio>

#include "window/josephus_icon.xpm"

namespace {

bool Write(const QImage& image, const QString& path, const char* format) {
  QImageWriter writer(path, format);
  if (writer.write(image)) return true;
  std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);  // for the image format plugins
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s OUTPUT.ico THEME_DIR NAME\n", argv[0]);
    return 2;
  }
  const QImage drawing(josephus_icon_xpm);
  // The drawing's own size is a palette image of a handful of colours, as the
  // window and the program file carry it: the PNG keeps the palette, the ICO
  // writer stores the same pixels at 32 bits.
  const QImage palette = drawing.convertToFormat(QImage::Format_Indexed8);
  if (!Write(palette, QString::fromLocal8Bit(argv[1]), "ico")) return 1;
  // The other sizes are scaled smoothly from it, in full colour with alpha.
  constexpr std::array kSizes{16, 24, 32, 48, 64, 128, 256};
  const QDir theme(QString::fromLocal8Bit(argv[2]));
  for (const int size : kSizes) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    if (!theme.mkpath(folder)) {
      std::fprintf(stderr, "cannot make %s\n", qPrintable(theme.filePath(folder)));
      return 1;
    }
    const QImage image = size == drawing.width()
                             ? palette
                             : drawing.convertToFormat(QImage::Format_ARGB32)
                                   .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!Write(image, theme.filePath(folder + QLatin1Char('/') + QString::fromLocal8Bit(argv[3]) + ".png"),
               "png")) {
      return 1;
    }
  }
  return 0;
}
