#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/open_file.h"

namespace tavrel {

Result<std::FILE*> OpenForReading(const std::filesystem::path& file) {
  // O_NONBLOCK makes opening a pipe return at once; the type is then read
  // from the descriptor itself, so nothing can swap the file in between.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return ReadError::OfFile(
        errno == ENOENT ? ReadProblem::Missing : ReadProblem::Unreadable, file);
  }
  struct stat info {};
  std::FILE* stream = nullptr;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
      (stream = ::fdopen(fd, "rb")) == nullptr) {
    ::close(fd);
    return ReadError::OfFile(ReadProblem::Unreadable, file);
  }
  return stream;
}

}  // namespace tavrel
