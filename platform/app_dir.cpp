#include "platform/app_dir.h"

#include <QCoreApplication>
#include <QFile>

namespace tavrel {

std::filesystem::path AppDir() { return ToPath(QCoreApplication::applicationDirPath()); }

std::filesystem::path ToPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace tavrel
