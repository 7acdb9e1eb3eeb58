// What a window needs from the window manager beyond Qt: its place in the
// stacking order, staying off the taskbar, the focus for what must be seen,
// and where its frame really is.
#pragma once

#include <cstdint>
#include <optional>

// Declared only: the Windows calls include this file without Qt.
class QPoint;
class QRect;
class QWidget;

namespace tavrel {

// Insert-after values: above all ordinary windows, or taken out of that group.
inline constexpr std::int32_t kTopmost = -1;
inline constexpr std::int32_t kNotTopmost = -2;

class WindowManager {
 public:
  virtual ~WindowManager() = default;
  // Shared by reference: a copy would slice the implementation away.
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  // No taskbar or pager entry for this window.
  virtual void SkipTaskbar(QWidget& window) = 0;
  // kTopmost keeps the window above others; kNotTopmost takes it out of
  // that group. Other values change nothing.
  virtual void SetZOrder(QWidget& window, std::int32_t insertAfter) = 0;
  // Puts the window at desktop level, below all ordinary windows, on every
  // workspace, like an item of the desktop.
  virtual void PutOnDesktop(QWidget& window) = 0;
  // Raises a shown window above every other and gives it the focus, even
  // while another program's window has it: for a message the user must see.
  virtual void BringToFront(QWidget& window) = 0;
  // Where a shown window's frame (title bar and borders included) stands
  // on the screen now, in the pixels of Qt's coordinates, as the window
  // system knows it; nothing where it cannot tell.
  virtual std::optional<QRect> FrameRect(QWidget& window) = 0;
  // Whether the window manager has put a shown window's frame in its place.
  // Until then FrameRect tells where the window passes through, not where it
  // stays: kwin exposes a window inside a frame of 1 x 1 pixels at 0,0
  // before it sizes that frame and moves it. True where no one can tell.
  virtual bool Framed(QWidget& window) = 0;
  // Asks the window manager to put a shown window's frame with its top-left
  // at `place` (pixels of Qt's coordinates), whatever Qt believes about the
  // frame.
  virtual void MoveFrame(QWidget& window, QPoint place) = 0;

 protected:
  WindowManager() = default;
};

}  // namespace tavrel
