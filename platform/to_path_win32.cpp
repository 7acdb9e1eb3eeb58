// A path on Windows is UTF-16: QFile::encodeName would give the ANSI code
// page, which loses every character outside it, and a narrow string is not
// read as UTF-8 by every standard library. Qt names paths with '/'; the
// program's own folder goes into what users and the registry read (the Run
// value, messages), so it is given in Windows' own separators.
#include <QDir>

#include "platform/app_dir.h"

namespace tavrel {

std::filesystem::path ToPath(const QString& path) {
  return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
}

QString PathText(const std::filesystem::path& path) {
  return QString::fromStdWString(path.wstring());
}

}  // namespace tavrel
