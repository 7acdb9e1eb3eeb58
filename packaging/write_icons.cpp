// Saves the program's icon, which it draws in code, as PNG files in the
// folder layout of an icon theme, OUTPUT/<size>x<size>/apps/tavrel.png, or
// as one Windows icon file holding every size, which the Windows program
// carries in its resources.
// Usage: tavrel-write-icons OUTPUT
//        tavrel-write-icons --ico FILE
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QtEndian>
#include <cstdio>

#include "platform/program_icon.h"

namespace {

bool WriteThemeFolders(const QIcon& icon, const QString& output) {
  for (const QSize& size : icon.availableSizes()) {
    const QString folder =
        QStringLiteral("%1/%2x%3/apps").arg(output).arg(size.width()).arg(size.height());
    const QString file = folder + QStringLiteral("/tavrel.png");
    if (!QDir().mkpath(folder) || !icon.pixmap(size).save(file, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(file));
      return false;
    }
  }
  return true;
}

void AppendLittleEndian16(QByteArray& bytes, quint16 value) {
  const quint16 little = qToLittleEndian(value);
  bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void AppendLittleEndian32(QByteArray& bytes, quint32 value) {
  const quint32 little = qToLittleEndian(value);
  bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// An .ico file whose images are PNG files, as Windows reads them since
// Vista: a header, one 16-byte entry per image, then the images.
bool WriteIcoFile(const QIcon& icon, const QString& file) {
  QList<QByteArray> images;
  QList<QSize> sizes;
  for (const QSize& size : icon.availableSizes()) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!icon.pixmap(size).save(&buffer, "PNG")) return false;
    images.append(png);
    sizes.append(size);
  }
  QByteArray bytes;
  AppendLittleEndian16(bytes, 0);  // reserved
  AppendLittleEndian16(bytes, 1);  // an icon, not a cursor
  AppendLittleEndian16(bytes, static_cast<quint16>(images.size()));
  quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
  for (qsizetype i = 0; i < images.size(); ++i) {
    // A side of 256 is written as 0.
    bytes.append(static_cast<char>(sizes[i].width() & 0xFF));
    bytes.append(static_cast<char>(sizes[i].height() & 0xFF));
    bytes.append('\0');               // no palette
    bytes.append('\0');               // reserved
    AppendLittleEndian16(bytes, 1);   // colour planes
    AppendLittleEndian16(bytes, 32);  // bits per pixel
    AppendLittleEndian32(bytes, static_cast<quint32>(images[i].size()));
    AppendLittleEndian32(bytes, offset);
    offset += static_cast<quint32>(images[i].size());
  }
  for (const QByteArray& image : images) bytes.append(image);
  QFile out(file);
  return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() &&
         out.flush();
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs a GUI application; no display is needed, or wanted.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const bool ico = argc == 3 && qstrcmp(argv[1], "--ico") == 0;
  if (argc != 2 && !ico) {
    std::fprintf(stderr, "usage: %s OUTPUT\n       %s --ico FILE\n", argv[0], argv[0]);
    return 2;
  }
  const QIcon icon = tavrel::ProgramIcon();
  if (ico) {
    const QString file = QString::fromLocal8Bit(argv[2]);
    if (WriteIcoFile(icon, file)) return 0;
    std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(file));
    return 1;
  }
  return WriteThemeFolders(icon, QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
