#include "platform/win32_window_manager.h"

#include <windows.h>

#include <QWidget>

namespace tavrel {
namespace {

HWND Handle(QWidget& window) { return reinterpret_cast<HWND>(window.winId()); }

}  // namespace

void Win32WindowManager::SkipTaskbar(QWidget& window) {
  // A tool window gets no taskbar button.
  const HWND hwnd = Handle(window);
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, (style | WS_EX_TOOLWINDOW) & ~WS_EX_APPWINDOW);
}

void Win32WindowManager::SetZOrder(QWidget& window, std::int32_t insertAfter) {
  if (insertAfter != kTopmost && insertAfter != kNotTopmost) return;
  // kTopmost and kNotTopmost are the values of HWND_TOPMOST and HWND_NOTOPMOST.
  SetWindowPos(Handle(window), reinterpret_cast<HWND>(static_cast<INT_PTR>(insertAfter)),
               0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void Win32WindowManager::PutOnDesktop(QWidget& window) {
  // The desktop's icons live in the shell's "Program Manager" window; as its
  // child the widget stays under every ordinary window.
  if (const HWND desktop = FindWindowA(nullptr, "Program Manager")) {
    SetParent(Handle(window), desktop);
  }
}

}  // namespace tavrel
