#include "platform/picture_file.h"

#include <QFile>
#include <QImageReader>

#include "core/open_file.h"

namespace tavrel {

QPixmap LoadPictureFile(const std::filesystem::path& file) {
  Result<std::FILE*> opened = OpenForReading(file);
  if (!opened) return QPixmap();
  // The reader takes from the file only what the picture needs.
  QFile device;
  if (!device.open(opened.value(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    std::fclose(opened.value());
    return QPixmap();
  }
  QImageReader reader(&device);
  return QPixmap::fromImage(reader.read());
}

}  // namespace tavrel
