#include "core/listed_file.h"

#include <gtest/gtest.h>

#include "test_files.h"

namespace tavrel {
namespace {

TEST(IsListedFile, AFileIsListedAndNothingElseIs) {
  test::TempDir dir;
  dir.Write("end.wav", "RIFF");
  dir.Write("end sound.mp3", "");
  std::filesystem::create_directory(dir.path() / "sounds.wav");
  EXPECT_TRUE(IsListedFile(dir.path() / "end.wav"));
  EXPECT_TRUE(IsListedFile(dir.path() / "end sound.mp3"));
  EXPECT_FALSE(IsListedFile(dir.path() / "sounds.wav"));
  EXPECT_FALSE(IsListedFile(dir.path() / "missing.wav"));
  EXPECT_FALSE(IsListedFile(dir.path() / "end.wav" / "below"));
  EXPECT_FALSE(IsListedFile(""));
}

}  // namespace
}  // namespace tavrel
