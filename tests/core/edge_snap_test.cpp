#include "core/edge_snap.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// The shipped face, 340 by 120 pixels, pressed 100 by 60 pixels into it.
constexpr double kWidth = 5100;
constexpr Point kAnchor{1500, 900};

TEST(EdgeSnap, TheWidgetFollowsThePointerAndSnapsToTheRightAndTopEdges) {
  struct Case {
    const char* name;
    Point place;
    Point pointer;
    double screenRight, screenTop;
    Point expected;
  };
  // Where the pointer lands the widget: its left is place.x - 1500 +
  // pointer.x, its top place.y - 900 + pointer.y.
  const Case cases[] = {
      {"far from both edges: follows", {9000, 4500}, {1515, 930}, 19200, 0, {9015, 4530}},
      {"right edge 105 twips off: snaps",
       {9000, 4500},
       {6495, 900},
       19200,
       0,
       {14100, 4500}},
      {"right edge exactly 150 twips off: follows",
       {9000, 4500},
       {6450, 900},
       19200,
       0,
       {13950, 4500}},
      {"dragged past the right edge: snaps back",
       {13000, 4500},
       {4000, 900},
       19200,
       0,
       {14100, 4500}},
      {"top 105 twips down: snaps", {9000, 4500}, {1500, -3495}, 19200, 0, {9000, 0}},
      {"top exactly 150 twips down: follows",
       {9000, 4500},
       {1500, -3450},
       19200,
       0,
       {9000, 150}},
      {"dragged above the screen: snaps back",
       {9000, 300},
       {1500, -600},
       19200,
       0,
       {9000, 0}},
      {"near both: snaps into the corner",
       {14000, 100},
       {1500, 880},
       19200,
       0,
       {14100, 0}},
      {"dragged off the left edge: follows",
       {300, 4500},
       {-1200, 900},
       19200,
       0,
       {-2400, 4500}},
      // A screen left of and above the first one, ending at 0, 0.
      {"screen at negative places, far from its edges",
       {-12000, -9000},
       {1500, 900},
       0,
       -16200,
       {-12000, -9000}},
      {"screen at negative places, near its top and right",
       {-5200, -16100},
       {1500, 900},
       0,
       -16200,
       {-5100, -16200}},
  };
  for (const Case& c : cases) {
    const Point to =
        DraggedPlace(c.place, kWidth, c.pointer, kAnchor, c.screenRight, c.screenTop);
    EXPECT_DOUBLE_EQ(to.x, c.expected.x) << c.name;
    EXPECT_DOUBLE_EQ(to.y, c.expected.y) << c.name;
  }
}

}  // namespace
}  // namespace tavrel
