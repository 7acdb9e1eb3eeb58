// What only POSIX systems put at the lock's name, and programs started
// while the lock is held.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/folder_lock.h"
#include "test_files.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

TEST(FolderLock, WhatIsNoRegularFileIsReportedAtOnce) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& file);
  };
  const std::vector<Case> cases = {
      // Opened for reading, a pipe with no writer would block for good.
      {"named pipe",
       [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
      {"dangling link",
       [](const fs::path& file) { fs::create_symlink("nowhere", file); }},
      {"link to a file",
       [](const fs::path& file) {
         std::ofstream(file.parent_path() / "target") << "";
         fs::create_symlink("target", file);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path file = dir.path() / kFolderLockName;
    c.make(file);
    const fs::file_status before = fs::symlink_status(file);
    FolderLock lock(dir.path());
    EXPECT_EQ(lock.Take(), FolderLockState::NotAFile);
    EXPECT_EQ(fs::symlink_status(file).type(), before.type()) << "left as it was";
    EXPECT_FALSE(fs::exists(dir.path() / "nowhere")) << "a link's target was made";
  }
}

TEST(FolderLock, AStartedProgramDoesNotKeepTheLock) {
  test::TempDir dir;
  FolderLock lock(dir.path());
  ASSERT_EQ(lock.Take(), FolderLockState::Held);
  // Closed in the child by its exec: the parent reads the end of it once the
  // child is the program.
  int started[2];
  ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execl("/bin/sleep", "sleep", "10", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(started[1]);
  char byte;
  ASSERT_EQ(::read(started[0], &byte, 1), 0);
  ::close(started[0]);
  // What the parent held, the child got at the fork; the program it became
  // must have let go of it.
  lock.Release();
  FolderLock next(dir.path());
  EXPECT_EQ(next.Take(), FolderLockState::Held);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

TEST(FolderLock, ALockFileSharedWithAnotherFolderIsReplaced) {
  // A copy made with hard links (cp -al, a restored snapshot) shares the
  // original's lock file.
  test::TempDir original;
  test::TempDir copy;
  FolderLock originals(original.path());
  ASSERT_EQ(originals.Take(), FolderLockState::Held);
  const fs::path shared = original.path() / kFolderLockName;
  fs::create_hard_link(shared, copy.path() / kFolderLockName);
  const auto inode = [](const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    return info.st_ino;
  };
  const ino_t originalInode = inode(shared);

  FolderLock copys(copy.path());
  EXPECT_EQ(copys.Take(), FolderLockState::Held) << "the copy runs beside the original";
  EXPECT_EQ(inode(shared), originalInode) << "the original's file is left alone";
  EXPECT_EQ(fs::hard_link_count(shared), 1u);
  EXPECT_EQ(fs::hard_link_count(copy.path() / kFolderLockName), 1u);
  EXPECT_EQ(copy.EntryCount(), 1) << "no temporary file left";
  // Each folder is still held once.
  EXPECT_EQ(FolderLock(copy.path()).Take(), FolderLockState::Busy);
  EXPECT_EQ(FolderLock(original.path()).Take(), FolderLockState::Busy);
}

}  // namespace
}  // namespace tavrel
