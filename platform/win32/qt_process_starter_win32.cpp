#include <QProcess>

#include "platform/qt/qt_process_starter.h"

namespace tavrel {

bool QtProcessStarter::Start(const std::filesystem::path& program,
                             const std::filesystem::path& workingDir) {
  // Windows paths are UTF-16 already, as QProcess takes them.
  return QProcess::startDetached(QString::fromStdWString(program.wstring()), {},
                                 QString::fromStdWString(workingDir.wstring()));
}

}  // namespace tavrel
