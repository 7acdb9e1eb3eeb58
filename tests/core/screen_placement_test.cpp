#include "core/screen_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrel {
namespace {

// A window drawn in text, a row a line: '#' is a shown pixel, '.' a
// see-through one.
class Drawn final : public ShownPixels {
 public:
  explicit Drawn(std::vector<std::string> rows) : rows_(std::move(rows)) {}

  PixelRect Bounds() const override {
    int left = Width(), top = Height(), right = 0, bottom = 0;
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) {
        if (Shown(x, y)) {
          left = std::min(left, x);
          top = std::min(top, y);
          right = std::max(right, x + 1);
          bottom = std::max(bottom, y + 1);
        }
      }
    }
    return right == 0 ? PixelRect{} : PixelRect{left, top, right - left, bottom - top};
  }

  bool AnyIn(const PixelRect& area) const override {
    const PixelRect bounds = Bounds();
    EXPECT_TRUE(area.left >= bounds.left && area.top >= bounds.top &&
                area.Right() <= bounds.Right() && area.Bottom() <= bounds.Bottom() &&
                !area.Empty())
        << "asked outside the shown part's bounds";
    for (int y = area.top; y < area.Bottom(); ++y) {
      for (int x = area.left; x < area.Right(); ++x) {
        if (Shown(x, y)) return true;
      }
    }
    return false;
  }

 private:
  int Width() const { return static_cast<int>(rows_.front().size()); }
  int Height() const { return static_cast<int>(rows_.size()); }
  bool Shown(int x, int y) const { return rows_[y][x] == '#'; }

  std::vector<std::string> rows_;
};

Drawn Solid(int width, int height) {
  return Drawn(std::vector<std::string>(height, std::string(width, '#')));
}

// `width` x `height` pixels, each shown where `shown(x, y)` holds.
template <typename Pattern>
Drawn Pixels(int width, int height, Pattern shown) {
  std::vector<std::string> rows(height, std::string(width, '.'));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (shown(x, y)) rows[y][x] = '#';
    }
  }
  return Drawn(rows);
}

constexpr double kPixel = 15;  // twips
// One 1920 x 1080 px screen, and two side by side, 1920 x 1080 and
// 1280 x 1024 px, in twips.
const std::vector<Rect> kScreen = {{0, 0, 28800, 16200}};
const std::vector<Rect> kScreens = {{0, 0, 28800, 16200}, {28800, 0, 19200, 15360}};
constexpr double kW = 5100, kH = 1800;  // a 340 x 120 px widget
const Drawn kWidget = Solid(340, 120);

struct Case {
  const char* name;
  Point at;  // twips
  std::optional<Point> placed;
};

void ExpectPlaces(const ShownPixels& window, const std::vector<Rect>& screens,
                  std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    auto placed = PlaceOnNearestScreen(c.at, window, screens);
    ASSERT_EQ(placed.has_value(), c.placed.has_value()) << c.name;
    if (placed) {
      EXPECT_DOUBLE_EQ(placed->x, c.placed->x) << c.name;
      EXPECT_DOUBLE_EQ(placed->y, c.placed->y) << c.name;
    }
  }
}

TEST(PlaceOnNearestScreen, MovesOnlyAWindowThatNoScreenShows) {
  ExpectPlaces(
      kWidget, kScreens,
      {
          {"inside", {1000, 1000}, std::nullopt},
          {"partly off the left", {-4000, 1000}, std::nullopt},
          {"partly off the bottom", {1000, 16000}, std::nullopt},
          {"on the second screen", {40000, 1000}, std::nullopt},
          {"far left", {-90000, 2000}, Point{0, 2000}},
          {"far right of the second screen", {90000, 2000}, Point{48000 - kW, 2000}},
          {"below the second screen", {30000, 15500}, Point{30000, 15360 - kH}},
          {"above, nearest the first", {100, -9000}, Point{100, 0}},
      });
}

TEST(PlaceOnNearestScreen, LeavesTheWindowWhenThereIsNoScreenOrNothingShows) {
  EXPECT_FALSE(PlaceOnNearestScreen({-90000, 0}, kWidget, {}).has_value());
  EXPECT_FALSE(
      PlaceOnNearestScreen({-90000, 0}, Drawn({"..", ".."}), kScreen).has_value());
}

// The window stands on the pixel its place rounds to (halves away from
// zero), and one pixel on a screen is enough to grab it.
TEST(PlaceOnNearestScreen, CountsThePixelsThePlaceRoundsTo) {
  ExpectPlaces(
      Solid(1, 1), kScreen,
      {
          {"1 px, on the last column", {28785, 100}, std::nullopt},
          {"1 px, rounds to the last column", {28792, 100}, std::nullopt},
          {"1 px, rounds past the right edge", {28792.5, 100}, Point{28785, 100}},
          {"1 px, on the right edge", {28800, 100}, Point{28785, 100}},
          {"1 px, far beyond the right edge", {28801, 100}, Point{28785, 100}},
          {"1 px, rounds above the top", {100, -7.5}, Point{100, 0}},
          {"1 px, rounds to the top row", {100, -7}, std::nullopt},
      });
  ExpectPlaces(
      kWidget, kScreen,
      {
          {"wide, last column on the screen", {-5090, 100}, std::nullopt},
          {"wide, rounds off the left", {-5092.5, 100}, Point{0, 100}},
          {"wide, first row on the screen", {100, 16190}, std::nullopt},
          {"wide, rounds below the bottom", {100, 16192.5}, Point{100, 16200 - kH}},
      });
}

// Only the pixels that can be clicked count: a window whose part on the
// screen is all see-through is brought back by its shown part, which lands
// inside the screen while see-through pixels may stay off it.
TEST(PlaceOnNearestScreen, CountsOnlyShownPixels) {
  const Drawn leftHalf = Pixels(20, 10, [](int x, int) { return x < 10; });
  const Drawn rightHalf = Pixels(20, 10, [](int x, int) { return x >= 10; });
  ExpectPlaces(
      leftHalf, kScreen,
      {
          {"see-through half on the left edge", {-12 * kPixel, 150}, Point{0, 150}},
          {"last shown column on the left edge", {-9 * kPixel, 150}, std::nullopt},
          {"far right: the see-through half stays off",
           {90000, 150},
           Point{1910 * kPixel, 150}},
      });
  ExpectPlaces(
      rightHalf, kScreen,
      {
          {"see-through half on the right edge",
           {1910 * kPixel, 150},
           Point{1900 * kPixel, 150}},
          {"first shown column on the right edge", {1909 * kPixel, 150}, std::nullopt},
      });
  // Only the bottom-right pixel shows, in the screen's bottom-right corner.
  const Drawn lastPixel = Pixels(10, 10, [](int x, int y) { return x == 9 && y == 9; });
  ExpectPlaces(lastPixel, kScreen,
               {
                   {"corner, on", {1910 * kPixel, 1070 * kPixel}, std::nullopt},
                   {"corner, one pixel off across",
                    {1911 * kPixel, 1070 * kPixel},
                    Point{1910 * kPixel, 1070 * kPixel}},
                   {"corner, off both ways",
                    {1915 * kPixel, 1075 * kPixel},
                    Point{1910 * kPixel, 1070 * kPixel}},
               });
}

// A screen left of and above the first one, at negative places.
TEST(PlaceOnNearestScreen, FindsTheNearestOfScreensAtNegativePlaces) {
  const std::vector<Rect> screens = {{-19200, -15360, 19200, 15360},
                                     {0, 0, 28800, 16200}};
  const Drawn rightHalf = Pixels(20, 10, [](int x, int) { return x >= 10; });
  ExpectPlaces(rightHalf, screens,
               {
                   {"see-through half on the first, shown half on the second",
                    {-10 * kPixel, -5 * kPixel},
                    std::nullopt},
                   {"shown half left of the first",
                    {-1300 * kPixel, -500 * kPixel},
                    Point{-1290 * kPixel, -500 * kPixel}},
                   {"shown half in the corner below the first, touching the second",
                    {-20 * kPixel, 5 * kPixel},
                    Point{-10 * kPixel, 5 * kPixel}},
               });
  const Drawn bottomHalf = Pixels(10, 20, [](int, int y) { return y >= 10; });
  ExpectPlaces(bottomHalf, screens,
               {{"see-through half on the first, shown half in the corner below it",
                 {-10 * kPixel, -10 * kPixel},
                 Point{-10 * kPixel, -20 * kPixel}}});
}

// A shown part larger than the screen lands at the screen's top-left
// corner, moved on where no shown pixel falls on the screen then.
TEST(PlaceOnNearestScreen, PutsAPixelOfAShownPartLargerThanTheScreenOnIt) {
  const std::vector<Rect> small = {{0, 0, 10 * kPixel, 10 * kPixel}};
  ExpectPlaces(Solid(30, 30), small, {{"solid", {-100 * kPixel, 50}, Point{0, 0}}});
  // Pixels on the diagonal from the top-right to the bottom-left corner:
  // none of them in the top-left 10 x 10.
  const Drawn diagonal = Pixels(30, 30, [](int x, int y) { return x + y == 29; });
  ExpectPlaces(diagonal, small,
               {{"diagonal", {-100 * kPixel, 50}, Point{-20 * kPixel, 0}}});
  const Drawn bottomRow = Pixels(30, 30, [](int, int y) { return y == 29; });
  ExpectPlaces(
      bottomRow, small,
      {{"one row, wider than the screen", {-100 * kPixel, 50}, Point{0, -20 * kPixel}}});
}

// The editor's and the designer's frames, 400 x 300 px with their title
// bars, opened at the widget's place.
TEST(FrameOnScreen, PutsTheWholeFrameOnTheScreenOfThePlace) {
  // A screen left of and above the first one, at negative places.
  const std::vector<Rect> negative = {{-19200, -15360, 19200, 15360},
                                      {0, 0, 28800, 16200}};
  const struct {
    const char* name;
    Point place;  // twips
    int width, height;
    const std::vector<Rect>& screens;
    PixelPoint placed;
  } cases[] = {
      {"inside: stays", {1500, 3000}, 400, 300, kScreen, {100, 200}},
      {"fraction of a pixel: the pixel it shows at",
       {1507.5, 3007},
       400,
       300,
       kScreen,
       {101, 200}},
      {"across the right edge", {1700 * kPixel, 3000}, 400, 300, kScreen, {1520, 200}},
      {"above the top edge", {1500, -30 * kPixel}, 400, 300, kScreen, {100, 0}},
      {"bottom-right corner",
       {1880 * kPixel, 1040 * kPixel},
       400,
       300,
       kScreen,
       {1520, 780}},
      {"top-left corner, partly off",
       {-50 * kPixel, -20 * kPixel},
       400,
       300,
       kScreen,
       {0, 0}},
      {"larger than the screen: its top-left on the screen's",
       {1000 * kPixel, 900 * kPixel},
       2000,
       1200,
       kScreen,
       {0, 0}},
      {"wider only: left edge on the screen's",
       {1000 * kPixel, 900 * kPixel},
       2000,
       300,
       kScreen,
       {0, 780}},
      {"first of two, across the edge between them: stays on the first",
       {1800 * kPixel, 100 * kPixel},
       400,
       300,
       kScreens,
       {1520, 100}},
      {"second of two, at its bottom-right corner: its own bottom",
       {3150 * kPixel, 1000 * kPixel},
       400,
       300,
       kScreens,
       {2800, 724}},
      {"second of two, on its left edge",
       {1920 * kPixel, 100 * kPixel},
       400,
       300,
       kScreens,
       {1920, 100}},
      {"below the first of two: the nearest",
       {500 * kPixel, 1100 * kPixel},
       400,
       300,
       kScreens,
       {500, 780}},
      {"negative screen, its bottom-right corner",
       {-60 * kPixel, -40 * kPixel},
       400,
       300,
       negative,
       {-400, -300}},
      {"negative screen, left of it",
       {-1500 * kPixel, -500 * kPixel},
       400,
       300,
       negative,
       {-1280, -500}},
      {"off both, nearest the second",
       {100 * kPixel, 1200 * kPixel},
       400,
       300,
       negative,
       {100, 780}},
      {"no screen: the place stays", {-1500 * kPixel, 3000}, 400, 300, {}, {-1500, 200}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrameOnScreen(c.place, c.width, c.height, c.screens), c.placed) << c.name;
  }
}

// The widget goes back where it stood, moved by what the user did to the
// frame, whatever the frame's own place was to be seen whole.
TEST(HandBackPlace, GivesTheAskedPlaceMovedByTheUsersMove) {
  const struct {
    const char* name;
    Point asked;  // twips
    PixelPoint placed, standing;
    Point back;  // twips
  } cases[] = {
      {"unmoved inside: exactly, fractions kept",
       {1507.5, 3001},
       {100, 200},
       {100, 200},
       {1507.5, 3001}},
      {"pulled in from the right edge, unmoved",
       {1700 * kPixel, 3000},
       {1520, 200},
       {1520, 200},
       {1700 * kPixel, 3000}},
      {"pulled in from the bottom-right corner, moved left and up",
       {1880 * kPixel, 1040 * kPixel},
       {1520, 780},
       {1500, 700},
       {1860 * kPixel, 960 * kPixel}},
      {"larger than the screen, unmoved",
       {1000 * kPixel, 900 * kPixel},
       {0, 0},
       {0, 0},
       {1000 * kPixel, 900 * kPixel}},
      {"moved onto the second of two screens",
       {1800 * kPixel, 100 * kPixel},
       {1520, 100},
       {2420, 150},
       {2700 * kPixel, 150 * kPixel}},
      {"on a screen at negative places, moved further left, fraction kept",
       {-60 * kPixel - 7.5, -40 * kPixel},
       {-400, -300},
       {-450, -310},
       {-110 * kPixel - 7.5, -50 * kPixel}},
  };
  for (const auto& c : cases) {
    const Point back = HandBackPlace(c.asked, c.placed, c.standing);
    EXPECT_DOUBLE_EQ(back.x, c.back.x) << c.name;
    EXPECT_DOUBLE_EQ(back.y, c.back.y) << c.name;
  }
}

// A window manager that keeps only a tenth of a window's width on the
// screen pushes a window under 10 px at the right edge off it; asked again
// as far in as it was pushed, the window stays on the screen.
TEST(PlaceAfterPush, AsksAgainOnlyForAWindowPushedWhereNothingShows) {
  const Drawn pixel = Solid(1, 1);
  const Drawn narrow = Pixels(5, 5, [](int x, int) { return x == 0; });
  const struct {
    const char* name;
    const ShownPixels& window;
    const std::vector<Rect>& screens;
    Point asked;  // twips
    PixelPoint standing;
    std::optional<Point> again;  // twips
  } cases[] = {
      {"1 px, where asked",
       pixel,
       kScreen,
       {1919 * kPixel, 100 * kPixel},
       {1919, 100},
       std::nullopt},
      {"1 px, pushed past the right edge",
       pixel,
       kScreen,
       {1919 * kPixel, 100 * kPixel},
       {1920, 100},
       Point{1918 * kPixel, 100 * kPixel}},
      {"1 px, asked with a fraction, pushed past the right edge",
       pixel,
       kScreen,
       {28792, 1500.5},
       {1920, 100},
       Point{28792 - kPixel, 1500.5}},
      {"1 px, pushed past the bottom edge",
       pixel,
       kScreen,
       {100 * kPixel, 1079 * kPixel},
       {100, 1080},
       Point{100 * kPixel, 1078 * kPixel}},
      {"1 px, pushed past the corner",
       pixel,
       kScreen,
       {1919 * kPixel, 1079 * kPixel},
       {1920, 1080},
       Point{1918 * kPixel, 1078 * kPixel}},
      {"shown column first, pushed so far that the push back is off the left",
       narrow,
       kScreen,
       {0, 100 * kPixel},
       {3000, 100},
       Point{0, 100 * kPixel}},
      {"pushed, a shown pixel still on the screen",
       narrow,
       kScreen,
       {1915 * kPixel, 100 * kPixel},
       {1916, 100},
       std::nullopt},
      {"1 px at the right edge of the second of two, pushed off",
       pixel,
       kScreens,
       {3199 * kPixel, 100 * kPixel},
       {3200, 100},
       Point{3198 * kPixel, 100 * kPixel}},
      {"1 px moved from the first screen's edge onto the second: it shows",
       pixel,
       kScreens,
       {1919 * kPixel, 100 * kPixel},
       {1920, 100},
       std::nullopt},
  };
  for (const auto& c : cases) {
    const auto again = PlaceAfterPush(c.asked, c.standing, c.window, c.screens);
    ASSERT_EQ(again.has_value(), c.again.has_value()) << c.name;
    if (again) {
      EXPECT_DOUBLE_EQ(again->x, c.again->x) << c.name;
      EXPECT_DOUBLE_EQ(again->y, c.again->y) << c.name;
    }
  }
}

}  // namespace
}  // namespace tavrel
