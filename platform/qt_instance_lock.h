// One copy per program folder: the first copy holds a lock file in the
// folder and listens on a local socket named after the folder; a later
// start finds the lock held, asks that copy over the socket to come
// forward, and ends. A lock left by a copy that was killed is taken over.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <filesystem>
#include <functional>

#include "platform/instance_lock.h"

namespace tavrel {

class QtInstanceLock : public InstanceLock {
 public:
  enum class Claim {
    Ours,               // this copy runs
    OtherCameForward,   // another copy runs from the folder and came forward
    OtherDoesNotAnswer  // another copy holds the folder but did not answer
  };

  explicit QtInstanceLock(const std::filesystem::path& appDir);

  // Needs a QCoreApplication. `comeForward` runs, from the event loop, when
  // a later start asks this copy to come forward.
  Claim Take(std::function<void()> comeForward);
  void Release() override;

 private:
  bool AskOtherCopy();
  void Listen();
  void Answer();

  QString socketName_;
  QLockFile lock_;
  QLocalServer server_;
  std::function<void()> comeForward_;
};

}  // namespace tavrel
