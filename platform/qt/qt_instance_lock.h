// One copy per program folder: the first copy holds the folder's lock (see
// core/folder_lock.h) and listens on a local socket named after the
// folder's identity; a later start finds the lock held, asks that copy
// over the socket to come forward, and ends. Only a copy of the same user
// is believed or obeyed. The system lets go of the lock
// of a copy that ended however it ended, and the socket's name stays with a
// folder that is renamed or moved, and not with its copies.
#pragma once

#include <QLocalServer>
#include <QString>
#include <filesystem>
#include <functional>

#include "core/folder_lock.h"
#include "platform/instance_lock.h"

namespace tavrel {

class QtInstanceLock : public InstanceLock {
 public:
  enum class Claim {
    Ours,                // this copy runs
    OtherCameForward,    // another copy runs from the folder and came forward
    OtherDoesNotAnswer,  // another copy holds the folder, was reached, did not answer
    OtherUnreachable,    // another copy holds the folder, and no copy listens
    OtherAccount,        // another account runs the folder's copy
    LockIsNotAFile       // a pipe, a folder or a link has the lock's name
  };

  explicit QtInstanceLock(const std::filesystem::path& appDir);

  // Needs a QCoreApplication. `comeForward` runs, from the event loop, when
  // a later start asks this copy to come forward.
  Claim Take(std::function<void()> comeForward);
  void Release() override;

  // The folder and its lock file, for messages.
  QString Folder() const;
  QString LockFile() const;
  // Why this copy, running, cannot be found by later starts; empty while
  // it listens.
  const QString& ListenError() const { return listenError_; }

 private:
  enum class Reply { CameForward, NoOneListens, OtherAccount, Silent };
  Reply AskOtherCopy();
  void Listen();
  void Answer();

  std::filesystem::path folder_;
  QString socketName_;
  FolderLock lock_;
  QLocalServer server_;
  QString listenError_;
  std::function<void()> comeForward_;
};

}  // namespace tavrel
