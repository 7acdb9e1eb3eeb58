#include "platform/qt_process_starter.h"

#include <QProcess>

namespace tavrel {

bool QtProcessStarter::Start(const std::filesystem::path& program,
                             const std::filesystem::path& workingDir) {
  return QProcess::startDetached(QString::fromStdString(program.string()), {},
                                 QString::fromStdString(workingDir.string()));
}

}  // namespace tavrel
