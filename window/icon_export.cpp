// Build-time helper: writes the window icon, drawn once in josephus_icon.xpm,
// as the PNGs that desktops show, one per size of the icon theme, the ICO
// that the Windows resources embed (the drawing alone), and an ICO of every
// size Windows asks for, which the installers and their Start-menu entries show.
// Usage: icon_export OUTPUT.ico SIZES.ico THEME_DIR NAME
// (THEME_DIR/<size>x<size>/apps/NAME.png for each size)

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <array>
#include <cstdio>
#include <vector>

#include "window/josephus_icon.xpm"

namespace {

bool Write(const QImage& image, const QString& path, const char* format) {
  QImageWriter writer(path, format);
  if (writer.write(image)) return true;
  std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
  return false;
}

// One ICO of several images, each stored as PNG (as Windows reads them
// since Vista): 6 bytes of header, 16 per directory entry, then the images.
// Qt's own ICO writer stores one image a file, and leaves the padding of its
// mask rows unset where the width is no multiple of 32 (24 and 48 px), so
// the same drawing would give other bytes on every build.
bool WriteSizes(const std::vector<QImage>& images, const QString& path) {
  constexpr int kHeader = 6;
  constexpr int kEntry = 16;
  QByteArray directory(kHeader, '\0');
  qToLittleEndian<quint16>(1, directory.data() + 2);  // an icon
  qToLittleEndian(static_cast<quint16>(images.size()), directory.data() + 4);
  QByteArray pixels;
  auto offset = static_cast<quint32>(kHeader + kEntry * images.size());
  for (const QImage& image : images) {
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImageWriter writer(&png, "png");
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32))) {
      std::fprintf(stderr, "cannot make the %dx%d image: %s\n", image.width(), image.height(),
                   qPrintable(writer.errorString()));
      return false;
    }
    QByteArray entry(kEntry, '\0');
    // Width and height in a byte each; 256 is written as 0.
    entry[0] = static_cast<char>(image.width() % 256);
    entry[1] = static_cast<char>(image.height() % 256);
    qToLittleEndian<quint16>(1, entry.data() + 4);   // colour planes
    qToLittleEndian<quint16>(32, entry.data() + 6);  // bits a pixel
    const auto size = static_cast<quint32>(png.data().size());
    qToLittleEndian(size, entry.data() + 8);
    qToLittleEndian(offset, entry.data() + 12);
    directory += entry;
    pixels += png.data();
    offset += size;
  }
  QFile out(path);
  if (out.open(QIODevice::WriteOnly) && out.write(directory + pixels) == directory.size() + pixels.size()) {
    return true;
  }
  std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(out.errorString()));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);  // for the image format plugins
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s OUTPUT.ico SIZES.ico THEME_DIR NAME\n", argv[0]);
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
  const QDir theme(QString::fromLocal8Bit(argv[3]));
  std::vector<QImage> windows_sizes;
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
    if (!Write(image, theme.filePath(folder + QLatin1Char('/') + QString::fromLocal8Bit(argv[4]) + ".png"),
               "png")) {
      return 1;
    }
    // Explorer's sizes: small, list, large, extra large and jumbo (not 128).
    if (size != 128) windows_sizes.push_back(image);
  }
  return WriteSizes(windows_sizes, QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
