// Starts a program on QProcess, detached, so it outlives this one.
#pragma once

#include "platform/process_starter.h"

namespace tavrel {

class QtProcessStarter final : public ProcessStarter {
 public:
  bool Start(const std::filesystem::path& program,
             const std::filesystem::path& workingDir) override;
};

}  // namespace tavrel
