#include "platform/app_dir.h"

#include <QCoreApplication>
#include <system_error>

namespace tavrel {

std::filesystem::path ExecutablePath() {
#ifdef Q_OS_LINUX
  // Qt turns the path into UTF-16, replacing bytes that are not UTF-8, and
  // the result names no folder; the link of the process keeps the bytes.
  std::error_code error;
  std::filesystem::path link = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return link;
#endif
  return ToPath(QCoreApplication::applicationFilePath());
}

std::filesystem::path AppDir() { return ExecutablePath().parent_path(); }

}  // namespace tavrel
