#include "platform/app_dir.h"

#include <QCoreApplication>

namespace tavrel {

std::filesystem::path AppDir() { return ToPath(QCoreApplication::applicationDirPath()); }

}  // namespace tavrel
