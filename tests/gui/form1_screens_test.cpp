// The widget on the second of two screens: a 1920 x 1080 one and, to its
// right and 200 pixels lower, a 1280 x 800 one.
#include <gtest/gtest.h>

#include "program_folder.h"

namespace tavrel {
namespace {

class TwoScreensTest : public test::ProgramFolderTest {
 protected:
  TwoScreensTest() {
    fakes.screens.screens = {QRectF(0, 0, 28800, 16200),
                             QRectF(28800, 3000, 19200, 12000)};
  }
};

TEST_F(TwoScreensTest, DragSnapsToTheEdgesOfTheScreenTheWidgetIsOn) {
  // The widget is 5100 twips wide, at 33000, 6000 and grabbed at (300, 300).
  struct Case {
    const char* name;
    double x, y;
    double left, top;
  };
  const Case cases[] = {
      {"plain move", 1300, 1300, 34000, 7000},
      {"right edge asked at 150 stays", 10050, 300, 42750, 6000},
      {"right edge asked closer snaps", 10051, 300, 42900, 6000},
      {"top asked at 150 stays", 300, -2550, 33000, 3150},
      {"top asked closer snaps", 300, -2551, 33000, 3000},
  };
  Form1& w = LoadWidget();
  for (const Case& c : cases) {
    w.Move(33000, 6000);
    w.Label2_MouseDown(1, 300, 300);
    w.Label2_MouseMove(1, c.x, c.y);
    EXPECT_DOUBLE_EQ(w.Left(), c.left) << c.name;
    EXPECT_DOUBLE_EQ(w.Top(), c.top) << c.name;
  }
}

TEST_F(TwoScreensTest, APlaceOffBothScreensLandsOnTheNearest) {
  struct Case {
    const char* left;
    const char* top;
    double landsLeft, landsTop;
  };
  const Case cases[] = {
      {" 90000 ", " 6000 ", 42900, 6000},  // beyond the right screen
      {" 40000 ", " 0 ", 40000, 3000},     // above the lower right screen
      {"-9000 ", " 6000 ", 0, 6000},       // left of the first screen
  };
  for (const Case& c : cases) {
    WriteEvent("n", "2030-01-01   00:00:00", c.left, c.top);
    Form1& w = LoadWidget();
    EXPECT_DOUBLE_EQ(w.Left(), c.landsLeft) << c.left << c.top;
    EXPECT_DOUBLE_EQ(w.Top(), c.landsTop) << c.left << c.top;
  }
}

}  // namespace
}  // namespace tavrel
