#include "core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tavrel {
namespace {

ReadError Failure(ReadProblem problem, const std::filesystem::path& file) {
  return ReadError{problem, file.string(), 0, {}, {}};
}

}  // namespace

Result<int> OpenRegularFile(const std::filesystem::path& file) {
  // O_NONBLOCK makes opening a pipe return at once; the type is then read
  // from the descriptor itself, so nothing can swap the file in between.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return Failure(errno == ENOENT ? ReadProblem::Missing : ReadProblem::Unreadable,
                   file);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return Failure(ReadProblem::Unreadable, file);
  }
  return fd;
}

Result<std::string> ReadRegularFile(const std::filesystem::path& file, size_t limit) {
  Result<int> opened = OpenRegularFile(file);
  if (!opened) return opened.error();
  const int fd = opened.value();
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) break;
    if (got < 0 || bytes.size() + static_cast<size_t>(got) > limit) {
      ::close(fd);
      return Failure(ReadProblem::Unreadable, file);
    }
    bytes.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return bytes;
}

}  // namespace tavrel
