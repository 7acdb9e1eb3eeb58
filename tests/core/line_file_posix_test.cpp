// What a reader finds at a data file's name, on POSIX systems.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/line_file.h"
#include "test_files.h"

namespace tavrel {
namespace {

// Only a regular file is read: a named pipe with no writer would block an
// open or a read for ever, so it is refused at once, as a folder is.
TEST(ReadLines, RefusesANamedPipeWithoutWaiting) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo((dir.path() / "Time.ini").c_str(), 0644), 0);
  auto read = ReadLines(dir.path() / "Time.ini", 4);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error().problem, ReadProblem::Unreadable);
  EXPECT_NE(read.error().Describe().find("Time.ini"), std::string::npos);
}

}  // namespace
}  // namespace tavrel
