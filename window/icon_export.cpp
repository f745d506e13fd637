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

// One ICO of several images. Qt's ICO writer stores one image a file, so
// each image is written alone and its directory entry and pixels are moved
// into one directory: 6 bytes of header, 16 per entry, then the images.
bool WriteSizes(const std::vector<QImage>& images, const QString& path) {
  constexpr int kHeader = 6;
  constexpr int kEntry = 16;
  QByteArray directory(kHeader, '\0');
  qToLittleEndian<quint16>(1, directory.data() + 2);  // an icon
  qToLittleEndian(static_cast<quint16>(images.size()), directory.data() + 4);
  QByteArray pixels;
  auto offset = static_cast<quint32>(kHeader + kEntry * images.size());
  for (const QImage& image : images) {
    QBuffer single;
    single.open(QIODevice::WriteOnly);
    QImageWriter writer(&single, "ico");
    if (!writer.write(image)) {
      std::fprintf(stderr, "cannot make the %dx%d image: %s\n", image.width(), image.height(),
                   qPrintable(writer.errorString()));
      return false;
    }
    const QByteArray& file = single.data();
    QByteArray entry = file.mid(kHeader, kEntry);
    const auto size = qFromLittleEndian<quint32>(entry.constData() + 8);
    const auto from = qFromLittleEndian<quint32>(entry.constData() + 12);
    qToLittleEndian(offset, entry.data() + 12);
    directory += entry;
    pixels += file.mid(static_cast<qsizetype>(from), static_cast<qsizetype>(size));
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
