// Starts a program detached, so it outlives this one: posix_spawn with the
// path's bytes as they are, or QProcess on Windows (one file per system).
#pragma once

#include "platform/process_starter.h"

namespace tavrel {

class QtProcessStarter final : public ProcessStarter {
 public:
  bool Start(const std::filesystem::path& program,
             const std::filesystem::path& workingDir) override;
};

}  // namespace tavrel
