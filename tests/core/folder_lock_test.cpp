// The folder lock and the folder's identity, on the real file system of
// either system.
#include "core/folder_lock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_files.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

TEST(FolderLock, OneHolderAtATimeUntilItLetsGo) {
  test::TempDir dir;
  FolderLock first(dir.path());
  ASSERT_EQ(first.Take(), FolderLockState::Held);
  EXPECT_TRUE(fs::is_regular_file(dir.path() / kFolderLockName));
  EXPECT_EQ(first.Take(), FolderLockState::Held) << "taken again, kept";
  {
    // Another open of the file is another holder, as another process is.
    FolderLock second(dir.path());
    EXPECT_EQ(second.Take(), FolderLockState::Busy);
    first.Release();
    EXPECT_EQ(second.Take(), FolderLockState::Held);
    EXPECT_EQ(first.Take(), FolderLockState::Busy);
  }
  // The lock that ended let go.
  EXPECT_EQ(first.Take(), FolderLockState::Held);
}

TEST(FolderLock, ALeftoverFileIsNoLock) {
  struct Case {
    const char* name;
    std::string content;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"NUL-filled", std::string(4096, '\0')},
      {"one byte", "1"},
      // What a lock-file lock writes: its process, program and computer.
      {"another computer's copy", "4242\ntavrel\nanother-computer\n0123456789abcdef\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    dir.Write(kFolderLockName, c.content);
    FolderLock lock(dir.path());
    EXPECT_EQ(lock.Take(), FolderLockState::Held);
    EXPECT_EQ(dir.Read(kFolderLockName), c.content) << "the lock needs not write";
  }
}

TEST(FolderLock, AReadOnlyLockFileIsLockedAsItIs) {
  test::TempDir dir;
  dir.Write(kFolderLockName, "");
  const fs::path file = dir.path() / kFolderLockName;
  fs::permissions(file,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  {
    FolderLock first(dir.path());
    FolderLock second(dir.path());
    EXPECT_EQ(first.Take(), FolderLockState::Held);
    EXPECT_EQ(second.Take(), FolderLockState::Busy);
  }
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

TEST(FolderLock, AFolderAtTheLocksNameIsReported) {
  test::TempDir dir;
  fs::create_directory(dir.path() / kFolderLockName);
  FolderLock lock(dir.path());
  EXPECT_EQ(lock.Take(), FolderLockState::NotAFile);
  EXPECT_TRUE(fs::is_directory(dir.path() / kFolderLockName)) << "left as it was";
}

TEST(FolderIdentity, FollowsTheFolderNotItsPath) {
  test::TempDir dir;
  const fs::path folder = dir.path() / "app";
  fs::create_directory(folder);
  const std::string identity = FolderIdentity(folder);
  EXPECT_EQ(FolderIdentity(folder / "."), identity) << "another path to it";

  // Renamed, and moved into another folder.
  const fs::path renamed = dir.path() / "renamed";
  fs::rename(folder, renamed);
  EXPECT_EQ(FolderIdentity(renamed), identity);
  fs::create_directory(dir.path() / "elsewhere");
  const fs::path moved = dir.path() / "elsewhere" / "app";
  fs::rename(renamed, moved);
  EXPECT_EQ(FolderIdentity(moved), identity);

  // A copy, and a folder that now has the old name, are other folders.
  const fs::path copy = dir.path() / "copy";
  fs::copy(moved, copy);
  EXPECT_NE(FolderIdentity(copy), identity);
  fs::create_directory(folder);
  EXPECT_NE(FolderIdentity(folder), identity);
}

}  // namespace
}  // namespace tavrel
