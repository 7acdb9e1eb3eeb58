#include "platform/defaults.h"

#include <QFile>

#include "core/app_files.h"

namespace tavrel {
namespace {

QString ResourcePath(std::string_view name) {
  return QStringLiteral(":/defaults/") +
         QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

std::string DefaultFileBytes(std::string_view name) {
  QFile file(ResourcePath(name));
  file.open(QIODevice::ReadOnly);
  return file.readAll().toStdString();
}

QPixmap DefaultBackground() { return QPixmap(ResourcePath(kBackgroundFileName)); }

}  // namespace tavrel
