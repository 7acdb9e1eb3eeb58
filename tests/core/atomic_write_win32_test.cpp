// What a save keeps of the file it replaces, and names Windows allows, on
// Windows.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "core/atomic_write.h"
#include "core/line_file.h"
#include "test_files.h"

namespace tavrel {
namespace {

TEST(AtomicWriteFile, KeepsTheFilesAttributes) {
  test::TempDir dir;
  dir.Write("f", "old");
  const std::filesystem::path file = dir.path() / "f";
  const DWORD set = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), set));
  ASSERT_TRUE(AtomicWriteFile(file, "new").ok());
  EXPECT_EQ(dir.Read("f"), "new");
  EXPECT_EQ(GetFileAttributesW(file.c_str()) & set, set);
}

TEST(AtomicWriteFile, ReportsAReadOnlyFileAndKeepsIt) {
  test::TempDir dir;
  dir.Write("f", "old");
  const std::filesystem::path file = dir.path() / "f";
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  auto result = AtomicWriteFile(file, "new");
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(dir.Read("f"), "old");
  EXPECT_EQ(dir.EntryCount(), 1) << "temporary file left behind";
}

// Folder names outside the ANSI code page, and one holding a lone
// surrogate, which has no UTF-8 form: the paths stay wide end to end.
TEST(AtomicWriteFile, WritesAndReadsUnderAnyFolderName) {
  test::TempDir dir;
  for (const std::wstring name : {std::wstring(L"计时 ñ 😀"), std::wstring(L"x\xD800y")}) {
    const std::filesystem::path folder = dir.path() / name;
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    ASSERT_TRUE(AtomicWriteFile(folder / "Time.ini", "a\r\nb\r\n").ok());
    auto lines = ReadLines(folder / "Time.ini", 2);
    ASSERT_TRUE(lines.ok());
    EXPECT_EQ(lines.value(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
  }
}

}  // namespace
}  // namespace tavrel
