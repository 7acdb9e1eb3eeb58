// The atomic save on POSIX systems: mkstemp, fsync and rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/atomic_write.h"
#include "core/temporary_name.h"

namespace tavrel {
namespace {

WriteError Failure(const std::filesystem::path& file, int error) {
  return WriteError{file.string(), std::strerror(error)};
}

// The mode a new file gets from the umask, or the existing file's mode, so
// that a rewrite keeps whatever permissions the user gave the file.
mode_t ModeFor(const std::filesystem::path& file) {
  struct stat existing {};
  if (::stat(file.c_str(), &existing) == 0) return existing.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

WriteOps SystemWriteOps() { return WriteOps{::write}; }

WriteResult AtomicWriteFile(const std::filesystem::path& file, std::string_view bytes,
                            const WriteOps& ops) {
  std::string temporary = TemporaryPattern(file).string();
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Failure(file, errno);

  auto abandon = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return Failure(file, error);
  };
  if (::fchmod(fd, ModeFor(file)) != 0) return abandon(errno);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = ops.write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return abandon(wrote < 0 ? errno : EIO);
    done += static_cast<size_t>(wrote);
  }
  if (::fsync(fd) != 0) return abandon(errno);
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return Failure(file, error);
  }
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return Failure(file, error);
  }
  return std::monostate{};
}

}  // namespace tavrel
