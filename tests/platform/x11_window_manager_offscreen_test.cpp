// Off X11 (here the offscreen platform; likewise Wayland) there are no
// window manager hints to give.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/x11/x11_window_manager.h"

namespace tavrel {
namespace {

TEST(X11WindowManagerOffscreenTest, DoesNothing) {
  QWidget window;
  X11WindowManager manager;
  manager.SkipTaskbar(window);
  manager.SetZOrder(window, kTopmost);
  manager.PutOnDesktop(window);
  // Not even a native window was made for hints nobody would read.
  EXPECT_FALSE(window.testAttribute(Qt::WA_WState_Created));
}

}  // namespace
}  // namespace tavrel
