// Build-time helper: writes the window icon, drawn once in josephus_icon.xpm,
// as the PNG that desktops show and the ICO that the Windows resources embed.
// Usage: icon_export OUTPUT.png OUTPUT.ico

#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>

#include <cstdio>

#include "window/josephus_icon.xpm"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);  // for the image format plugins
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.png OUTPUT.ico\n", argv[0]);
    return 2;
  }
  // A palette image of a handful of colours: the PNG keeps the palette, the
  // ICO writer stores the same pixels at 32 bits.
  const QImage icon = QImage(josephus_icon_xpm).convertToFormat(QImage::Format_Indexed8);
  for (const auto& [path, format] : {std::pair{argv[1], "png"}, std::pair{argv[2], "ico"}}) {
    QImageWriter writer(QString::fromLocal8Bit(path), format);
    if (!writer.write(icon)) {
      std::fprintf(stderr, "cannot write %s: %s\n", path, qPrintable(writer.errorString()));
      return 1;
    }
  }
  return 0;
}
