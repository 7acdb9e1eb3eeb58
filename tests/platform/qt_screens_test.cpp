// Screens as the offscreen platform lays them out from two_screens.json: a
// 1024 x 768 screen and, to its right, a 1600 x 900 one with two device
// pixels per pixel, which twips must not count.
#include "platform/qt/qt_screens.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tavrel {
namespace {

TEST(QtScreensTest, GivesEveryScreensGeometryInTwips) {
  const QList<QRectF> expected{{0, 0, 15360, 11520}, {15360, 0, 24000, 13500}};
  EXPECT_EQ(QtScreens().GeometriesTwips(), expected);
}

TEST(QtScreensTest, GivesTheGeometryOfTheScreenThatHoldsTheWindow) {
  QWidget onPrimary;
  QWidget onRight;
  onRight.move(1200, 100);
  onRight.show();
  ASSERT_EQ(onRight.screen()->name(), "Right");

  EXPECT_EQ(QtScreens().GeometryTwips(onPrimary), QRectF(0, 0, 15360, 11520));
  EXPECT_EQ(QtScreens().GeometryTwips(onRight), QRectF(15360, 0, 24000, 13500));
}

}  // namespace
}  // namespace tavrel
