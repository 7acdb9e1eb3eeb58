// The attributes that keep a file out of an ordinary folder listing.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "core/listed_file.h"
#include "test_files.h"

namespace tavrel {
namespace {

TEST(IsListedFile, HiddenAndSystemFilesAreNotListed) {
  const struct {
    DWORD attributes;
    bool listed;
  } cases[] = {
      {FILE_ATTRIBUTE_NORMAL, true},
      {FILE_ATTRIBUTE_READONLY, true},
      {FILE_ATTRIBUTE_ARCHIVE, true},
      {FILE_ATTRIBUTE_HIDDEN, false},
      {FILE_ATTRIBUTE_SYSTEM, false},
      {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, false},
      {FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY, false},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    dir.Write("end.wav", "RIFF");
    const std::filesystem::path file = dir.path() / "end.wav";
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), c.attributes));
    EXPECT_EQ(IsListedFile(file), c.listed) << std::hex << c.attributes;
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);  // so it can be removed
  }
}

}  // namespace
}  // namespace tavrel
