// The one place keeper: a window opened in the widget's place stands wholly
// on that place's screen, title bar included, and hands the place back moved
// only as far as the user moved the window.
#include <QTest>

#include "core/twips.h"
#include "designer_fixture.h"
#include "forms/twips_window.h"

namespace tavrel {
namespace {

using test::DesignerTest;
using test::FakeServices;

constexpr int kTitleBar = 24;  // pixels
const QRect kScreen(0, 0, 1920, 1080);

// As the fake window manager tells it.
QRect FrameOf(const QWidget& window) {
  return QRect(window.pos(), window.size() + QSize(0, kTitleBar));
}

QPointF Twips(QPoint pixels) { return QPointF(ToTwips(pixels.x()), ToTwips(pixels.y())); }

TEST(TwipsWindow, PutsTheFrameOnTheScreenAndHandsBackThePlaceMovedByTheUser) {
  FakeServices fakes;
  fakes.windows.titleBar = kTitleBar;
  const struct {
    const char* name;
    QPointF asked;       // twips
    QPoint frame;        // where the frame is put, pixels
    QPoint usersMove;    // pixels
    QPointF handedBack;  // twips
  } cases[] = {
      {"inside, unmoved: the twips as given",
       {1500, 900.5},
       {100, 60},
       {0, 0},
       {1500, 900.5}},
      {"inside, moved", {1500, 900}, {100, 60}, {30, -20}, {1950, 600}},
      {"across the right edge, unmoved: the place as given",
       Twips({1700, 500}),
       {1520, 500},
       {0, 0},
       Twips({1700, 500})},
      {"bottom-right corner, moved left and up",
       Twips({1880, 1040}),
       {1520, 756},
       {-20, -10},
       Twips({1860, 1030})},
      {"partly above the top, moved right",
       Twips({200, -30}),
       {200, 0},
       {50, 0},
       Twips({250, -30})},
  };
  for (const auto& c : cases) {
    TwipsWindow window(FrameQuery::Of(fakes.windows, fakes.screens), Qt::Window);
    window.setFixedSize(400, 300);
    window.ShowAt(c.asked.x(), c.asked.y());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << c.name;
    EXPECT_EQ(FrameOf(window).topLeft(), c.frame) << c.name;
    EXPECT_TRUE(kScreen.contains(FrameOf(window))) << c.name;
    window.move(window.pos() + c.usersMove);
    EXPECT_EQ(window.HandBackPlace(), c.handedBack) << c.name;
  }
}

TEST(TwipsWindow, WithoutFramesHandsBackWhereQtSaysItStands) {
  FakeServices fakes;
  TwipsWindow window(FrameQuery::Of(fakes.windows, fakes.screens), Qt::Window);
  window.setFixedSize(400, 300);
  window.ShowAt(ToTwips(1880), ToTwips(1040));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.pos(), QPoint(1880, 1040));  // nothing told, nothing moved
  window.move(1000, 500);
  EXPECT_EQ(window.HandBackPlace(), Twips({1000, 500}));
}

// The designer opened from the widget at each corner of the screen.
TEST_F(DesignerTest, OpensWhollyOnTheScreenAndGivesTheWidgetItsOwnPlaceBack) {
  fakes.windows.titleBar = kTitleBar;
  const QPoint corners[] = {{0, 0}, {1580, 0}, {0, 960}, {1580, 960}};  // 340 x 120
  const QPoint usersMove(-15, -5);
  for (const QPoint& corner : corners) {
    Form1& w = LoadWidget();
    w.Move(ToTwips(corner.x()), ToTwips(corner.y()));
    w.Back_Click();
    Form3* d = w.LoadedDesigner();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    const QRect frame = FrameOf(*d);
    EXPECT_TRUE(kScreen.contains(frame)) << frame.x() << "," << frame.y();
    // As near the widget's place as the whole frame allows.
    EXPECT_EQ(frame.topLeft(),
              QPoint(std::min(corner.x(), kScreen.width() - frame.width()),
                     std::min(corner.y(), kScreen.height() - frame.height())));
    d->move(d->pos() + usersMove);
    d->close();
    DeleteUnloadedWindows();
    EXPECT_EQ(QPointF(w.Left(), w.Top()), Twips(corner + usersMove))
        << corner.x() << "," << corner.y();
  }
}

}  // namespace
}  // namespace tavrel
