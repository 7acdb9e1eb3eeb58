// What a save keeps of the file it replaces, on POSIX systems.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/atomic_write.h"
#include "test_files.h"

namespace tavrel {
namespace {

TEST(AtomicWriteFile, KeepsTheFilesPermissions) {
  test::TempDir dir;
  dir.Write("f", "old");
  ::chmod((dir.path() / "f").c_str(), 0640);
  ASSERT_TRUE(AtomicWriteFile(dir.path() / "f", "new").ok());
  struct stat info {};
  ASSERT_EQ(::stat((dir.path() / "f").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace tavrel
