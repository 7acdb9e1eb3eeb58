// Window stacking and taskbar hints on X11, through the window manager's
// extended hints. On any other Qt platform every call does nothing.
#pragma once

#include "platform/window_manager.h"

namespace tavrel {

class X11WindowManager final : public WindowManager {
 public:
  void SkipTaskbar(QWidget& window) override;
  void SetZOrder(QWidget& window, std::int32_t insertAfter) override;
  void PutOnDesktop(QWidget& window) override;
  void ShowOnEveryWorkspace(QWidget& window) override;
  void BringToFront(QWidget& window) override;
  void Activate(QWidget& window) override;
  std::optional<QRect> FrameRect(QWidget& window) override;
  bool Framed(QWidget& window) override;
  void MoveFrame(QWidget& window, QPoint place) override;
};

}  // namespace tavrel
