// Platform tests run in a real QApplication, on the Qt platform their target
// names: offscreen, or xcb on the display that with-x.sh starts.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", TAVREL_TEST_QPA_PLATFORM);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
