#include "platform/picture_file.h"

#include <QFile>
#include <QImageReader>

#include "core/app_files.h"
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

Background LoadBackground(const std::filesystem::path& appDir,
                          const std::function<QPixmap()>& shipped) {
  const std::filesystem::path file = AppFile(appDir, kBackgroundFileName);
  QPixmap picture = LoadPictureFile(file);
  if (!picture.isNull()) return {picture, std::nullopt};
  return {shipped(), "无法载入背景图片“" + file.string() + "”，改用默认图片。"};
}

}  // namespace tavrel
