// Saves the program's icon, which it draws in code, as PNG files in the
// folder layout of an icon theme: OUTPUT/<size>x<size>/apps/tavrel.png.
// Usage: tavrel-write-icons OUTPUT
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

#include "platform/program_icon.h"

int main(int argc, char** argv) {
  // Drawing needs a GUI application; no display is needed, or wanted.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);
  const QIcon icon = tavrel::ProgramIcon();
  for (const QSize& size : icon.availableSizes()) {
    const QString folder =
        QStringLiteral("%1/%2x%3/apps").arg(output).arg(size.width()).arg(size.height());
    const QString file = folder + QStringLiteral("/tavrel.png");
    if (!QDir().mkpath(folder) || !icon.pixmap(size).save(file, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(file));
      return 1;
    }
  }
  return 0;
}
