// The program's folder found again wherever the user has put it, on the
// real file system of either system.
#include "core/held_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/atomic_write.h"
#include "test_files.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

TEST(HeldFolder, SavesFollowTheFolderAndNeverGoElsewhere) {
  test::TempDir dir;
  const fs::path start = dir.path() / "app";
  fs::create_directory(start);
  const HeldFolder folder(start);
  EXPECT_TRUE(fs::equivalent(folder.Path(), start));

  // Renamed, then moved into another folder, while held.
  const fs::path renamed = dir.path() / "renamed";
  fs::rename(start, renamed);
  fs::create_directory(dir.path() / "elsewhere");
  const fs::path moved = dir.path() / "elsewhere" / "app";
  fs::rename(renamed, moved);
  // A new folder takes the old name: it is another folder.
  fs::create_directory(start);

  for (const fs::path& gone : {start, renamed}) {
    EXPECT_NE(folder.Path(), gone);
  }
  ASSERT_TRUE(fs::equivalent(folder.Path(), moved)) << folder.Path();
  ASSERT_TRUE(AtomicWriteFile(folder.Path() / "Time.ini", "saved").ok());
  std::ifstream saved(moved / "Time.ini", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "saved");
  EXPECT_TRUE(fs::is_empty(start)) << "the new folder at the old name was written";
}

TEST(HeldFolder, ARemovedFolderTakesNoSaveAnywhere) {
  test::TempDir dir;
  const fs::path start = dir.path() / "app";
  fs::create_directory(start);
  const HeldFolder folder(start);
  fs::remove(start);
  fs::create_directory(start);  // another folder at its name

  EXPECT_FALSE(AtomicWriteFile(folder.Path() / "Time.ini", "saved").ok());
  EXPECT_TRUE(fs::is_empty(start));
}

TEST(HeldFolder, AFolderThatCannotBeHeldKeepsItsPath) {
  test::TempDir dir;
  const fs::path missing = dir.path() / "missing";
  EXPECT_EQ(HeldFolder(missing).Path(), missing);
}

}  // namespace
}  // namespace tavrel
