#include <spawn.h>

#include "platform/qt/qt_process_starter.h"

extern char** environ;

namespace tavrel {

bool QtProcessStarter::Start(const std::filesystem::path& program,
                             const std::filesystem::path& workingDir) {
  // QProcess takes paths as UTF-16, which loses the bytes of a folder name
  // that is not UTF-8; posix_spawn takes them as they are, and reports a
  // failed chdir or exec. The started program outlives this one, which ends
  // right after.
  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) return false;
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const bool started =
      ::posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str()) == 0 &&
      ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
  ::posix_spawn_file_actions_destroy(&actions);
  return started;
}

}  // namespace tavrel
