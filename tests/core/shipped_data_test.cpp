// The data files delivered with the program must make a first start work.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/encoding.h"
#include "core/event_file.h"
#include "core/font_counterparts.h"
#include "core/layout_file.h"
#include "core/repeat_file.h"

namespace tavrel {
namespace {

const std::filesystem::path kDataDir = TAVREL_DATA_DIR;
const std::filesystem::path kWindowsDataDir = TAVREL_WINDOWS_DATA_DIR;

TEST(ShippedData, EventFileHoldsANamedDateAndAPlace) {
  auto record = ReadEventFile(kDataDir, EventLines::All);
  ASSERT_TRUE(record.ok()) << record.error().Describe();
  EXPECT_FALSE(AnsiToUtf8(record.value().name).empty());
  EXPECT_TRUE(ParseDateTime(record.value().target).has_value());
  auto place = EventPlace(record.value());
  ASSERT_TRUE(place.ok()) << place.error().Describe();
  // On a 1920 x 1080 screen (28800 x 16200 twips), away from the corner.
  EXPECT_GT(place.value().left, 0);
  EXPECT_LT(place.value().left, 28800 - 340 * 15);
  EXPECT_GT(place.value().top, 0);
}

// The shipped event comes back every year, so it never goes stale.
TEST(ShippedData, RepeatFileMakesTheShippedEventYearly) {
  const LoadedRepeat loaded = LoadRepeat(kDataDir);
  EXPECT_TRUE(loaded.Problems().empty()) << loaded.Problems().front();
  EXPECT_EQ(loaded.settings, (RepeatSettings{Repeat::Yearly, false}));
  std::ifstream in(kDataDir / "Repeat.ini", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "4\r\nFalse\r\n");
}

TEST(ShippedData, LayoutFileHasAllFortyNineLinesAndConverts) {
  auto settings = ReadLayoutFile(kDataDir, LayoutLines::All);
  ASSERT_TRUE(settings.ok()) << settings.error().Describe();
  const MendedLayout parsed = ParseLayout(settings.value(), settings.value());
  ASSERT_TRUE(parsed.mended.empty()) << parsed.mended.front().Describe();
  for (const auto& colour : parsed.values.colours) EXPECT_FALSE(colour.magenta);
  EXPECT_EQ(parsed.values.stacking, Stacking::AboveOthers);
  EXPECT_EQ(settings.value().soundMode, "0");
}

// The Windows package's face is the Linux face byte for byte (its places,
// sizes, line ends) but for each module's family, which is the Linux
// family's closest counterpart on Windows.
TEST(ShippedData, WindowsLayoutIsTheLinuxOneInTheCounterpartFamilies) {
  ASSERT_TRUE(ReadLayoutFile(kWindowsDataDir, LayoutLines::All).ok());
  const auto lines = [](const std::filesystem::path& dir) {
    std::ifstream in(dir / "Setting.ini", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> split;
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos;
         at = end + 2) {
      split.push_back(bytes.substr(at, end - at));
    }
    EXPECT_TRUE(bytes.ends_with("\r\n")) << dir;
    return split;
  };
  const std::vector<std::string> linuxLines = lines(kDataDir);
  const std::vector<std::string> windowsLines = lines(kWindowsDataDir);
  ASSERT_EQ(windowsLines.size(), linuxLines.size());
  for (std::size_t i = 0; i < linuxLines.size(); ++i) {
    std::string expected = linuxLines[i];
    for (int module = 0; module < kModuleCount; ++module) {
      if (static_cast<int>(i) + 1 == StyleLine(module, 3)) {
        const auto counterparts = FontCounterparts(expected);
        ASSERT_FALSE(counterparts.empty()) << expected;
        expected = counterparts.front();
      }
    }
    EXPECT_EQ(windowsLines[i], expected) << "line " << i + 1;
  }
}

}  // namespace
}  // namespace tavrel
