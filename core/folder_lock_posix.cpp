// The folder lock on POSIX systems: flock, which belongs to the open file
// and so works on a file opened read-only too (fcntl's write lock needs a
// file open for writing), and which the kernel drops when the last
// descriptor closes.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/folder_lock.h"

namespace tavrel {
namespace {

// Never follows a link (ELOOP), never waits for a pipe's other end, and is
// not passed on to the programs this one starts: the designer's restart
// would otherwise start the next copy holding the lock.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

bool NotAFileError(int error) {
  // ELOOP: a link; EISDIR: a folder; ENXIO: a socket, or a pipe that no
  // one reads; ENODEV: a device without a driver.
  return error == ELOOP || error == EISDIR || error == ENXIO || error == ENODEV;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder)
    : file_(folder / kFolderLockName) {}

FolderLock::~FolderLock() { Release(); }

FolderLockState FolderLock::Take() {
  if (handle_ >= 0) return FolderLockState::Held;
  int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
  if (fd < 0 && !NotAFileError(errno)) {
    // A folder that cannot be written may still hold a lock file.
    fd = ::open(file_.c_str(), O_RDONLY | kOpenFlags);
  }
  if (fd < 0) {
    return NotAFileError(errno) ? FolderLockState::NotAFile : FolderLockState::NoLock;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return FolderLockState::NotAFile;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? FolderLockState::Busy : FolderLockState::NoLock;
  }
  handle_ = fd;
  return FolderLockState::Held;
}

void FolderLock::Release() {
  if (handle_ < 0) return;
  ::close(static_cast<int>(handle_));
  handle_ = -1;
}

std::string FolderIdentity(const std::filesystem::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return folder.string();
  return std::to_string(info.st_dev) + '-' + std::to_string(info.st_ino) + '-' +
         std::to_string(::getuid());
}

}  // namespace tavrel
