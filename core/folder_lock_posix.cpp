// The folder lock on POSIX systems: flock, which belongs to the open file
// and so works on a file opened read-only too (fcntl's write lock needs a
// file open for writing), and which the kernel drops when the last
// descriptor closes.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/folder_lock.h"
#include "core/temporary_name.h"

namespace tavrel {
namespace {

// Never follows a link (ELOOP), never waits for a pipe's other end, and is
// not passed on to the programs this one starts: the designer's restart
// would otherwise start the next copy holding the lock.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Starts that find the lock file replaced under them try again this often.
constexpr int kAttempts = 8;

// A lock file with more than one link is shared with another folder (a copy
// made with hard links, a restored snapshot), whose copy would then hold
// this folder too: it is replaced by a file of this folder's own.
bool Unshare(const std::filesystem::path& file) {
  std::string temporary = TemporaryPattern(file).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  ::fchmod(fd, 0644);
  ::close(fd);
  if (std::rename(temporary.c_str(), file.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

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
  // Another start of this folder may replace the file between the open and
  // the lock (see Unshare): the lock counts only on the file still there.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    bool writable = true;
    int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
    if (fd < 0 && !NotAFileError(errno)) {
      // A folder that cannot be written may still hold a lock file.
      writable = false;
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
    if (info.st_nlink > 1 && writable && Unshare(file_)) {
      ::close(fd);
      continue;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      return error == EWOULDBLOCK ? FolderLockState::Busy : FolderLockState::NoLock;
    }
    struct stat named {};
    if (::lstat(file_.c_str(), &named) != 0 || named.st_dev != info.st_dev ||
        named.st_ino != info.st_ino) {
      ::close(fd);
      continue;
    }
    handle_ = fd;
    return FolderLockState::Held;
  }
  return FolderLockState::Busy;
}

void FolderLock::Release() {
  if (handle_ < 0) return;
  ::close(static_cast<int>(handle_));
  handle_ = -1;
}

std::string FolderIdentity(const std::filesystem::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return folder.string();
  return std::to_string(info.st_dev) + '-' + std::to_string(info.st_ino);
}

}  // namespace tavrel
