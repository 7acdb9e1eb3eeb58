#include "core/screen_placement.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// Two screens side by side, 1920 x 1080 and 1280 x 1024 px, in twips.
const std::vector<Rect> kScreens = {{0, 0, 28800, 16200}, {28800, 0, 19200, 15360}};
constexpr double kW = 5100, kH = 1800;  // a 340 x 120 px widget
constexpr double kPixel = 15;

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
    auto placed = PlaceOnNearestScreen({c.at.x, c.at.y, kW, kH}, kScreens, kPixel);
    ASSERT_EQ(placed.has_value(), c.placed.has_value()) << c.name;
    if (placed) {
      EXPECT_DOUBLE_EQ(placed->x, c.placed->x) << c.name;
      EXPECT_DOUBLE_EQ(placed->y, c.placed->y) << c.name;
    }
  }
}

TEST(PlaceOnNearestScreen, LeavesTheWindowWhenThereIsNoScreen) {
  EXPECT_FALSE(PlaceOnNearestScreen({-90000, 0, kW, kH}, {}, kPixel).has_value());
}

// Less than a pixel on a screen rounds to nothing shown: such a window is
// placed like one wholly off, and lands with at least a pixel on the screen.
TEST(PlaceOnNearestScreen, KeepsAtLeastAPixelOfAnyWindowOnAScreen) {
  const std::vector<Rect> screen = {{0, 0, 28800, 16200}};
  struct Case {
    const char* name;
    Rect window;
    std::optional<Point> placed;
  };
  const Case cases[] = {
      {"1 px wide, a pixel inside the right edge", {28785, 100, 15, 15}, std::nullopt},
      {"1 px wide, 7 twips inside the right edge",
       {28793, 100, 15, 15},
       Point{28785, 100}},
      {"1 px wide, beyond the right edge", {28801, 100, 15, 15}, Point{28785, 100}},
      {"1 px high, under a pixel above the top", {100, -8, 15, 15}, Point{100, 0}},
      {"wide, under a pixel inside the left edge", {-5090, 100, kW, kH}, Point{0, 100}},
      {"wide, a pixel inside the left edge", {-5085, 100, kW, kH}, std::nullopt},
      {"wide, under a pixel above the bottom",
       {100, 16190, kW, kH},
       Point{100, 16200 - kH}},
  };
  for (const auto& c : cases) {
    auto placed = PlaceOnNearestScreen(c.window, screen, kPixel);
    ASSERT_EQ(placed.has_value(), c.placed.has_value()) << c.name;
    if (placed) {
      EXPECT_DOUBLE_EQ(placed->x, c.placed->x) << c.name;
      EXPECT_DOUBLE_EQ(placed->y, c.placed->y) << c.name;
    }
  }
}

}  // namespace
}  // namespace tavrel
