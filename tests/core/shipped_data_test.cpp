// The data files delivered with the program must make a first start work.
#include <gtest/gtest.h>

#include "core/date_time.h"
#include "core/encoding.h"
#include "core/event_file.h"
#include "core/layout_file.h"

namespace tavrel {
namespace {

const std::filesystem::path kDataDir = TAVREL_DATA_DIR;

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

TEST(ShippedData, LayoutFileHasAllFortyNineLinesAndConverts) {
  auto settings = ReadLayoutFile(kDataDir, LayoutLines::All);
  ASSERT_TRUE(settings.ok()) << settings.error().Describe();
  const MendedLayout parsed = ParseLayout(settings.value(), settings.value());
  ASSERT_TRUE(parsed.mended.empty()) << parsed.mended.front().Describe();
  for (const auto& colour : parsed.values.colours) EXPECT_FALSE(colour.magenta);
  EXPECT_EQ(parsed.values.stacking, Stacking::AboveOthers);
  EXPECT_EQ(settings.value().soundMode, "0");
}

}  // namespace
}  // namespace tavrel
