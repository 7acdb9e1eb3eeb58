// A path on Windows is UTF-16: QFile::encodeName would give the ANSI code
// page, which loses every character outside it, and a narrow string is not
// read as UTF-8 by every standard library.
#include "platform/app_dir.h"

namespace tavrel {

std::filesystem::path ToPath(const QString& path) {
  return std::filesystem::path(path.toStdWString());
}

}  // namespace tavrel
