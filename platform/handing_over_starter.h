// Starts the program's next copy: the running copy lets go of its folder
// first, or the new copy would find it taken and end.
#pragma once

#include "platform/instance_lock.h"
#include "platform/process_starter.h"

namespace tavrel {

class HandingOverStarter : public ProcessStarter {
 public:
  HandingOverStarter(ProcessStarter& starter, InstanceLock& lock)
      : starter_(starter), lock_(lock) {}

  bool Start(const std::filesystem::path& program,
             const std::filesystem::path& workingDir) override {
    lock_.Release();
    return starter_.Start(program, workingDir);
  }

 private:
  ProcessStarter& starter_;
  InstanceLock& lock_;
};

}  // namespace tavrel
