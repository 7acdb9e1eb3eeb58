// What the kernel tells of a held folder: where it is now, and that it is
// gone.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/atomic_write.h"
#include "core/held_folder.h"
#include "test_files.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

TEST(HeldFolder, SavesFollowTheFolderWhereverItIsMoved) {
  test::TempDir dir;
  const fs::path start = dir.path() / "app";
  fs::create_directory(start);
  const HeldFolder folder(start);
  const fs::path renamed = dir.path() / "renamed";
  fs::rename(start, renamed);
  ASSERT_EQ(folder.Path(), renamed);
  fs::create_directory(dir.path() / "elsewhere");
  const fs::path moved = dir.path() / "elsewhere" / "app";
  fs::rename(renamed, moved);
  ASSERT_EQ(folder.Path(), moved);

  ASSERT_TRUE(AtomicWriteFile(folder.Path() / "Time.ini", "saved").ok());
  std::ifstream saved(moved / "Time.ini", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "saved");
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

}  // namespace
}  // namespace tavrel
