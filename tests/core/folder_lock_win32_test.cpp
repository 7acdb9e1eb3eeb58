// The folder lock where Windows keeps a program from writing the lock file.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "core/folder_lock.h"
#include "test_files.h"

namespace tavrel {
namespace {

TEST(FolderLock, ALockFileThatCannotBeWrittenIsLockedForReading) {
  test::TempDir dir;
  dir.Write(kFolderLockName, "");
  // Another program that has the file open and lets others read it only,
  // as a write-protected medium lets them.
  const std::filesystem::path file = dir.path() / kFolderLockName;
  const HANDLE other = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  {
    FolderLock first(dir.path());
    FolderLock second(dir.path());
    EXPECT_EQ(first.Take(), FolderLockState::Held);
    EXPECT_EQ(second.Take(), FolderLockState::Busy);
  }
  CloseHandle(other);
}

}  // namespace
}  // namespace tavrel
