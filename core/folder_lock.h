// A running copy's hold on its program folder, kept by the system: an
// advisory lock on the file ".tavrel.lock" in the folder, which the system
// lets go of when the holder ends, however it ends. What the file holds
// does not matter, nor who left it (a copy that was killed, another
// computer, the copy of a folder): only a live holder counts. A lock file
// that is also another folder's (hard links) is replaced by one of its own.
//
// And the folder's name for the copy that runs from it: its identity on
// the file system, which a rename or a move keeps and a copy does not
// have.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tavrel {

inline constexpr char kFolderLockName[] = ".tavrel.lock";

enum class FolderLockState {
  Held,      // this lock holds the folder
  Busy,      // another holder has it (another process, or another lock here)
  NoLock,    // the folder gives no lock: read-only without a lock file, or a
             // file system without locks; the folder is not held
  NotAFile,  // a pipe, a folder, a link or a device has the lock's name
};

class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Tries once to take the folder and never waits: a named pipe at the
  // lock's name is not opened for a writer to come, nor a link followed.
  // A leftover file is locked as it is, read-only where the folder cannot
  // be written. Taking a held lock again keeps it.
  FolderLockState Take();
  // Lets go of the folder; the next Take may find it busy.
  void Release();

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  // The open lock file while held: a descriptor on POSIX systems, a HANDLE
  // on Windows; -1 when not held.
  std::intptr_t handle_ = -1;
};

// The same text for every path that names `folder`, also after a rename or
// a move on the same volume, and a different one for any other folder (its
// copy too): the device and the inode on POSIX systems, the volume's serial
// number and the file index on Windows. The same for every user, so that a
// start can tell that another account runs the folder's copy. The path
// itself when the system tells neither.
std::string FolderIdentity(const std::filesystem::path& folder);

}  // namespace tavrel
