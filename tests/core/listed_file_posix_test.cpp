// What keeps a file out of an ordinary folder listing on POSIX systems: a
// name that starts with a dot. Pipes and devices are no sound files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/listed_file.h"
#include "test_files.h"

namespace tavrel {
namespace {

TEST(IsListedFile, DotNamesPipesAndLinks) {
  test::TempDir dir;
  dir.Write(".end.wav", "RIFF");
  dir.Write("end.wav", "RIFF");
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.wav").c_str(), 0600), 0);
  std::filesystem::create_symlink("end.wav", dir.path() / "link.wav");
  std::filesystem::create_symlink("gone.wav", dir.path() / "dangling.wav");
  EXPECT_FALSE(IsListedFile(dir.path() / ".end.wav"));
  EXPECT_FALSE(IsListedFile(dir.path() / "pipe.wav"));
  EXPECT_FALSE(IsListedFile("/dev/null"));
  EXPECT_TRUE(IsListedFile(dir.path() / "link.wav"));
  EXPECT_FALSE(IsListedFile(dir.path() / "dangling.wav"));
}

}  // namespace
}  // namespace tavrel
