// The program's folder found again wherever the user has put it, on the
// real file system of either system.
#include "core/held_folder.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/atomic_write.h"
#include "test_files.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

// The folder renamed, then moved into another folder, while held; a new
// folder takes the old name.
struct MovedAway {
  test::TempDir dir;
  fs::path start = dir.path() / "app";
  fs::path moved = dir.path() / "elsewhere" / "app";

  // Holds the folder, then moves it.
  std::unique_ptr<HeldFolder> Hold() {
    fs::create_directory(start);
    auto folder = std::make_unique<HeldFolder>(start);
    EXPECT_TRUE(fs::equivalent(folder->Path(), start));
    fs::rename(start, dir.path() / "renamed");
    fs::create_directory(moved.parent_path());
    fs::rename(dir.path() / "renamed", moved);
    fs::create_directory(start);
    return folder;
  }
};

// Where the system cannot name a held folder by where it is now (wine keeps
// the name it was opened by), a save fails with its message; it never lands
// in the folder that took the old name.
TEST(HeldFolder, SavesNeverGoToTheFolderThatTookTheOldName) {
  MovedAway place;
  const auto folder = place.Hold();
  const bool found =
      fs::exists(folder->Path()) && fs::equivalent(folder->Path(), place.moved);
  EXPECT_EQ(AtomicWriteFile(folder->Path() / "Time.ini", "saved").ok(), found);
  EXPECT_EQ(fs::exists(place.moved / "Time.ini"), found);
  EXPECT_TRUE(fs::is_empty(place.start)) << "the new folder at the old name was written";
}

TEST(HeldFolder, AFolderThatCannotBeHeldKeepsItsPath) {
  test::TempDir dir;
  const fs::path missing = dir.path() / "missing";
  EXPECT_EQ(HeldFolder(missing).Path(), missing);
}

}  // namespace
}  // namespace tavrel
