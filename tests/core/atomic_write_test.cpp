#include "core/atomic_write.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>

#include "test_files.h"

namespace tavrel {
namespace {

// A write that stores `budget` bytes and then fails as a full disk would.
WriteOps FailingAfter(size_t budget) {
  auto left = std::make_shared<size_t>(budget);
  return WriteOps{[left](int fd, const void* data, size_t size) -> ssize_t {
    if (*left == 0) {
      errno = ENOSPC;
      return -1;
    }
    size_t n = std::min(size, *left);
    *left -= n;
    return SystemWriteOps().write(fd, data, n);
  }};
}

TEST(AtomicWriteFile, ReplacesTheWholeFile) {
  test::TempDir dir;
  dir.Write("f", "old contents that are longer");
  ASSERT_TRUE(AtomicWriteFile(dir.path() / "f", "new").ok());
  EXPECT_EQ(dir.Read("f"), "new");
  EXPECT_EQ(dir.EntryCount(), 1);
}

TEST(AtomicWriteFile, AFailureAtAnyPointLeavesTheOldFile) {
  test::TempDir dir;
  const std::string bytes(10000, 'n');
  for (size_t budget : {size_t{0}, size_t{1}, size_t{4096}, size_t{9999}}) {
    dir.Write("f", "old");
    auto result = AtomicWriteFile(dir.path() / "f", bytes, FailingAfter(budget));
    ASSERT_FALSE(result.ok()) << budget;
    EXPECT_NE(result.error().Describe().find("No space left"), std::string::npos);
    EXPECT_EQ(dir.Read("f"), "old") << budget;
    EXPECT_EQ(dir.EntryCount(), 1) << "temporary file left behind";
  }
}

TEST(AtomicWriteFile, ShortWritesAreContinued) {
  test::TempDir dir;
  WriteOps trickle{[](int fd, const void* data, size_t) {
    return SystemWriteOps().write(fd, data, 1);
  }};
  ASSERT_TRUE(AtomicWriteFile(dir.path() / "f", "abc\r\n", trickle).ok());
  EXPECT_EQ(dir.Read("f"), "abc\r\n");
}

TEST(AtomicWriteFile, ReportsAFolderThatIsNotThere) {
  test::TempDir dir;
  auto result = AtomicWriteFile(dir.path() / "missing" / "f", "x");
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().file.find("missing"), std::string::npos);
}

TEST(RemoveStaleTemporaries, RemovesOnlyOldTemporariesOfTheFilesNamed) {
  using namespace std::chrono_literals;
  namespace fs = std::filesystem;
  test::TempDir dir;
  const auto old = fs::file_time_type::clock::now() - 2h;
  struct Entry {
    const char* name;
    bool old;
    bool removed;
  };
  const Entry entries[] = {
      {"Time.ini", true, false},
      {".Time.ini.tavrel-tmp-a1B2c3", true, true},     // left by a killed write
      {".Time.ini.tavrel-tmp-d4E5f6", false, false},   // perhaps another copy writing now
      {".Time.ini.backup", true, false},               // a user's copy: name plus six
      {".Time.ini.a1B2c3", true, false},               // nor this, without the mark
      {".Time.ini.bak", true, false},                  // not a name of ours
      {".Time.ini.tavrel-tmp-a1B2c3x", true, false},   // nor this
      {".Autorun.reg.tavrel-tmp-a1B2c3", true, true},  // the other file named
      {".Setting.ini.tavrel-tmp-a1B2c3", true, false},  // a file not named
      {"x.Time.ini.tavrel-tmp-a1B2c3", true, false},
  };
  for (const Entry& e : entries) {
    dir.Write(e.name, "x");
    if (e.old) test::SetLastWriteTime(dir.path() / e.name, old);
  }
  fs::create_directory(dir.path() / ".Time.ini.tavrel-tmp-g7H8i9");
  test::SetLastWriteTime(dir.path() / ".Time.ini.tavrel-tmp-g7H8i9", old);

  const std::string names[] = {"Time.ini", "Autorun.reg"};
  RemoveStaleTemporaries(dir.path(), names, 1h);
  for (const Entry& e : entries) {
    EXPECT_EQ(fs::exists(dir.path() / e.name), !e.removed) << e.name;
  }
  EXPECT_TRUE(fs::is_directory(dir.path() / ".Time.ini.tavrel-tmp-g7H8i9"));
  // A folder that cannot be listed is no error.
  RemoveStaleTemporaries(dir.path() / "missing", names, 1h);
}

}  // namespace
}  // namespace tavrel
