// Starts another program, behind a seam so tests can record the start.
#pragma once

#include <filesystem>

namespace tavrel {

class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Shared by reference: a copy would slice the implementation away.
  ProcessStarter(const ProcessStarter&) = delete;
  ProcessStarter& operator=(const ProcessStarter&) = delete;
  // Starts `program`, a full path run as it stands (no shell, no command
  // line to split, so blanks in the path are safe), with no arguments, in
  // `workingDir`, and does not wait for it. False when it could not start.
  virtual bool Start(const std::filesystem::path& program,
                     const std::filesystem::path& workingDir) = 0;

 protected:
  ProcessStarter() = default;
};

}  // namespace tavrel
