#include "platform/picture_file.h"

#include <QByteArray>
#include <cstddef>

#include "core/regular_file.h"

namespace tavrel {
namespace {

// Far above any background picture (a 4K screen at 32 bits is 33 MB).
constexpr std::size_t kMaxPictureBytes = std::size_t{256} << 20;

}  // namespace

QPixmap LoadPictureFile(const std::filesystem::path& file) {
  QPixmap picture;
  Result<std::string> bytes = ReadRegularFile(file, kMaxPictureBytes);
  if (bytes) {
    picture.loadFromData(QByteArray::fromRawData(
        bytes.value().data(), static_cast<qsizetype>(bytes.value().size())));
  }
  return picture;
}

}  // namespace tavrel
