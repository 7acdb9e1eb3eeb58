// What a window needs from the window manager beyond Qt: its place in the
// stacking order and staying off the taskbar.
#pragma once

#include <cstdint>

class QWidget;

namespace tavrel {

// Insert-after values: above all ordinary windows, or taken out of that group.
inline constexpr std::int32_t kTopmost = -1;
inline constexpr std::int32_t kNotTopmost = -2;

class WindowManager {
 public:
  virtual ~WindowManager() = default;
  // No taskbar or pager entry for this window.
  virtual void SkipTaskbar(QWidget& window) = 0;
  // kTopmost keeps the window above others; kNotTopmost takes it out of
  // that group. Other values change nothing.
  virtual void SetZOrder(QWidget& window, std::int32_t insertAfter) = 0;
  // Puts the window at desktop level, below all ordinary windows, on every
  // workspace, like an item of the desktop.
  virtual void PutOnDesktop(QWidget& window) = 0;
};

}  // namespace tavrel
