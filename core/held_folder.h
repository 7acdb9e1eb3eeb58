// The program's folder, held from the start and found again through that
// hold: a folder renamed or moved while the program runs keeps receiving
// its saves, and a new folder that takes the old name never does.
#pragma once

#include <cstdint>
#include <filesystem>

namespace tavrel {

class HeldFolder {
 public:
  explicit HeldFolder(const std::filesystem::path& folder);
  ~HeldFolder();
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  // The folder's path now. When the system can no longer name the folder
  // (it was removed), a path through which files cannot be made, so that a
  // save fails with its message rather than land in another folder. The
  // path given at the start when the folder could not be held.
  std::filesystem::path Path() const;

 private:
  std::filesystem::path start_;
  // A descriptor on POSIX systems, a HANDLE on Windows; -1 when not held.
  std::intptr_t handle_ = -1;
};

}  // namespace tavrel
