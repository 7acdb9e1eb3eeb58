// A path on POSIX systems is the file system's bytes.
#include <QFile>

#include "platform/app_dir.h"

namespace tavrel {

std::filesystem::path ToPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString PathText(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

}  // namespace tavrel
