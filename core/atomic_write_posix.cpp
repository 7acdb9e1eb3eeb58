// The atomic save on POSIX systems: mkstemp, fsync and rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "core/atomic_write.h"
#include "core/temporary_name.h"

namespace tavrel {
namespace {

// Symbolic links are followed at most this often, as the system does.
constexpr int kMaxLinks = 40;

WriteError Failure(const std::filesystem::path& file, int error) {
  return WriteError{file.string(), std::strerror(error)};
}

// The file a write to `file` replaces: `file` itself, or the file its chain
// of symbolic links ends at (which need not exist yet).
std::filesystem::path FinalTarget(const std::filesystem::path& file) {
  std::filesystem::path target = file;
  std::error_code error;
  for (int hop = 0; hop < kMaxLinks && std::filesystem::is_symlink(target, error);
       ++hop) {
    std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// Why `target` must not be replaced, or nothing when it may be.
std::optional<std::string> Refusal(const std::filesystem::path& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) != 0) return std::nullopt;  // a new file
  if (!S_ISREG(existing.st_mode)) return "不是普通文件";
  if (::access(target.c_str(), W_OK) != 0) return std::strerror(errno);
  if ((existing.st_mode & S_IWUSR) == 0) return std::strerror(EACCES);
  return std::nullopt;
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
  const std::filesystem::path target = FinalTarget(file);
  if (std::optional<std::string> refusal = Refusal(target)) {
    return WriteError{file.string(), *refusal};
  }
  std::string temporary = TemporaryPattern(target).string();
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Failure(file, errno);

  auto abandon = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return Failure(file, error);
  };
  if (::fchmod(fd, ModeFor(target)) != 0) return abandon(errno);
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
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return Failure(file, error);
  }
  return std::monostate{};
}

}  // namespace tavrel
