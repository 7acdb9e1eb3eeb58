// On Linux the kernel names an open folder by where it is now
// (/proc/self/fd); the name is believed only when it still leads to the
// held folder, since a name with odd bytes or a removed folder's
// " (deleted)" can mislead.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "core/held_folder.h"

namespace tavrel {
namespace {

#ifdef O_PATH
constexpr int kHoldFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;  // no read right needed
#else
constexpr int kHoldFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

HeldFolder::HeldFolder(const std::filesystem::path& folder)
    : start_(folder), handle_(::open(folder.c_str(), kHoldFlags)) {}

HeldFolder::~HeldFolder() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

std::filesystem::path HeldFolder::Path() const {
  if (handle_ < 0) return start_;
  struct stat held {};
  if (::fstat(static_cast<int>(handle_), &held) != 0) return start_;
  const std::filesystem::path link = "/proc/self/fd/" + std::to_string(handle_);
  std::error_code error;
  const std::filesystem::path now = std::filesystem::read_symlink(link, error);
  struct stat named {};
  if (!error && ::stat(now.c_str(), &named) == 0 && SameFile(named, held)) return now;
  if (::stat(start_.c_str(), &named) == 0 && SameFile(named, held)) return start_;
  // The folder itself, through the hold: a removed folder takes no files.
  return link;
}

}  // namespace tavrel
