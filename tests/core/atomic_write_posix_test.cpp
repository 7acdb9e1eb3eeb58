// What a save keeps of the file it replaces, and what it finds at the
// file's name, on POSIX systems.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

TEST(RemoveStaleTemporaries, TakesWhatAWriteKilledPartWayLeaves) {
  using namespace std::chrono_literals;
  namespace fs = std::filesystem;
  test::TempDir dir;
  // The name the writer gives its temporary file, seen while it writes.
  std::string temporary;
  WriteOps dies{[&](int fd, const void*, size_t) -> ssize_t {
    temporary = fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).filename();
    errno = EIO;
    return -1;
  }};
  ASSERT_FALSE(AtomicWriteFile(dir.path() / "Time.ini", "x", dies).ok());
  ASSERT_FALSE(temporary.empty());
  // As a killed write would have left it.
  dir.Write(temporary, "x");
  fs::last_write_time(dir.path() / temporary, fs::file_time_type::clock::now() - 2h);
  const std::string names[] = {"Time.ini"};
  RemoveStaleTemporaries(dir.path(), names, 1h);
  EXPECT_EQ(dir.EntryCount(), 0) << temporary;
}

// What a save finds at the file's name, and what it must leave there.
TEST(AtomicWriteFile, ReplacesOnlyARegularFileTheUserMayWrite) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;  // in the error; empty when the save goes through
  };
  const Case cases[] = {
      {"regular", [](const fs::path& f) { std::ofstream(f) << "old"; }, ""},
      {"named pipe", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); },
       "不是普通文件"},
      {"folder", [](const fs::path& f) { fs::create_directory(f); }, "不是普通文件"},
      {"read-only for all",
       [](const fs::path& f) {
         std::ofstream(f) << "old";
         ::chmod(f.c_str(), 0444);
       },
       "Permission denied"},
      {"read-only for its owner",
       [](const fs::path& f) {
         std::ofstream(f) << "old";
         ::chmod(f.c_str(), 0464);
       },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path file = dir.path() / "Time.ini";
    c.make(file);
    const auto before = fs::status(file);
    auto result = AtomicWriteFile(file, "new");
    if (*c.reason == '\0') {
      ASSERT_TRUE(result.ok()) << result.error().Describe();
      EXPECT_EQ(dir.Read("Time.ini"), "new");
      continue;
    }
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().reason.find(c.reason), std::string::npos)
        << result.error().reason;
    EXPECT_EQ(fs::status(file).type(), before.type());
    EXPECT_EQ(fs::status(file).permissions(), before.permissions());
    if (fs::is_regular_file(file)) {
      EXPECT_EQ(dir.Read("Time.ini"), "old");
    }
    EXPECT_EQ(dir.EntryCount(), 1) << "temporary file left behind";
  }
}

// A save through a symbolic link replaces the file at its end, beside which
// the temporary file is made, and leaves the link a link.
TEST(AtomicWriteFile, WritesThroughSymbolicLinks) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> links;  // link, what it holds
    const char* target;  // the file that must get the bytes
  };
  const Case cases[] = {
      {"relative", {{"app/Time.ini", "../data/Time.ini"}}, "data/Time.ini"},
      {"absolute", {{"app/Time.ini", "@/data/Time.ini"}}, "data/Time.ini"},
      {"chain",
       {{"app/Time.ini", "../data/link.ini"}, {"data/link.ini", "real.ini"}},
       "data/real.ini"},
      {"dangling", {{"app/Time.ini", "../data/new.ini"}}, "data/new.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    fs::create_directories(dir.path() / "app");
    fs::create_directories(dir.path() / "data");
    if (std::string(c.name) != "dangling") dir.Write(c.target, "old");
    ::chmod((dir.path() / c.target).c_str(), 0640);
    for (const auto& [link, holds] : c.links) {
      std::string text = holds;
      if (text.front() == '@') text = dir.path().string() + text.substr(1);
      fs::create_symlink(text, dir.path() / link);
    }
    ASSERT_TRUE(AtomicWriteFile(dir.path() / "app" / "Time.ini", "new").ok());
    EXPECT_EQ(dir.Read(c.target), "new");
    for (const auto& [link, holds] : c.links) {
      EXPECT_TRUE(fs::is_symlink(dir.path() / link)) << link;
    }
    EXPECT_EQ(dir.Read("app/Time.ini"), "new");
    if (std::string(c.name) != "dangling") {
      EXPECT_EQ(fs::status(dir.path() / c.target).permissions(), fs::perms(0640));
    }
    // Nothing but the links and the files.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "app"),
                            fs::directory_iterator()),
              1);
  }
}

}  // namespace
}  // namespace tavrel
