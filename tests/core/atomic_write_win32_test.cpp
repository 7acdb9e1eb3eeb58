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

// A save and a read in a folder of that name, the path going to the system
// wide.
void SaveAndReadIn(const std::filesystem::path& folder) {
  ASSERT_TRUE(AtomicWriteFile(folder / "Time.ini", "a\r\nb\r\n").ok());
  auto lines = ReadLines(folder / "Time.ini", 2);
  ASSERT_TRUE(lines.ok());
  EXPECT_EQ(lines.value(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(AtomicWriteFile, SavesUnderAChineseFolderName) {
  test::TempDir dir;
  // 乗 is 81 5C in code page 936: its second byte is a backslash.
  const std::filesystem::path folder = dir.path() / L"计时 乗";
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  SaveAndReadIn(folder);
}

TEST(AtomicWriteFile, SavesUnderFolderNamesOutsideTheCodePage) {
  test::TempDir dir;
  // The second holds a lone surrogate, which has no UTF-8 form.
  for (const wchar_t* name : {L"ñ 😀", L"x\xD800y"}) {
    const std::filesystem::path folder = dir.path() / name;
    std::error_code error;
    if (!std::filesystem::create_directory(folder, error)) {
      GTEST_SKIP() << "the file system cannot hold a name outside code page 936 (wine "
                      "keeps names in the host's locale, here GBK): "
                   << error.message();
    }
    SaveAndReadIn(folder);
  }
}

}  // namespace
}  // namespace tavrel
