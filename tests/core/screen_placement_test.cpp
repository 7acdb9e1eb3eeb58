#include "core/screen_placement.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// Two screens side by side, 1920 x 1080 and 1280 x 1024 px, in twips.
const std::vector<Rect> kScreens = {{0, 0, 28800, 16200}, {28800, 0, 19200, 15360}};
constexpr double kW = 5100, kH = 1800;  // a 340 x 120 px widget

TEST(PlaceOnNearestScreen, MovesOnlyAWindowThatNoScreenShows) {
  struct Case {
    const char* name;
    Point at;
    std::optional<Point> placed;
  };
  const Case cases[] = {
      {"inside", {1000, 1000}, std::nullopt},
      {"partly off the left", {-4000, 1000}, std::nullopt},
      {"partly off the bottom", {1000, 16000}, std::nullopt},
      {"on the second screen", {40000, 1000}, std::nullopt},
      {"far left", {-90000, 2000}, Point{0, 2000}},
      {"far right of the second screen", {90000, 2000}, Point{48000 - kW, 2000}},
      {"below the second screen", {30000, 15500}, Point{30000, 15360 - kH}},
      {"above, nearest the first", {100, -9000}, Point{100, 0}},
  };
  for (const auto& c : cases) {
    auto placed = PlaceOnNearestScreen({c.at.x, c.at.y, kW, kH}, kScreens);
    ASSERT_EQ(placed.has_value(), c.placed.has_value()) << c.name;
    if (placed) {
      EXPECT_DOUBLE_EQ(placed->x, c.placed->x) << c.name;
      EXPECT_DOUBLE_EQ(placed->y, c.placed->y) << c.name;
    }
  }
}

TEST(PlaceOnNearestScreen, LeavesTheWindowWhenThereIsNoScreen) {
  EXPECT_FALSE(PlaceOnNearestScreen({-90000, 0, kW, kH}, {}).has_value());
}

}  // namespace
}  // namespace tavrel
