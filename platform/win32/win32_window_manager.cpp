#include "platform/win32/win32_window_manager.h"

#include <QWidget>

#include "platform/win32/win32_calls.h"

namespace tavrel {
namespace {

// Creates the native window when there is none yet.
win32::WindowHandle Handle(QWidget& window) {
  return reinterpret_cast<win32::WindowHandle>(window.winId());
}

}  // namespace

void Win32WindowManager::SkipTaskbar(QWidget& window) {
  win32::KeepOffTaskbar(Handle(window));
}

void Win32WindowManager::SetZOrder(QWidget& window, std::int32_t insertAfter) {
  win32::SetZOrder(Handle(window), insertAfter);
}

void Win32WindowManager::PutOnDesktop(QWidget& window) {
  win32::PutOnDesktop(Handle(window));
}

// Windows gives programs no call to pin a window to every virtual desktop;
// the desktop level already shows the face on each one.
void Win32WindowManager::ShowOnEveryWorkspace(QWidget&) {}

void Win32WindowManager::BringToFront(QWidget& window) {
  win32::SetZOrder(Handle(window), kTopmost);
  window.activateWindow();
}

void Win32WindowManager::Activate(QWidget& window) { window.activateWindow(); }

std::optional<QRect> Win32WindowManager::FrameRect(QWidget& window) {
  // Windows reports the frame itself, synchronously.
  if (!window.isVisible()) return std::nullopt;
  return window.frameGeometry();
}

bool Win32WindowManager::Framed(QWidget&) { return true; }

void Win32WindowManager::MoveFrame(QWidget& window, QPoint place) { window.move(place); }

}  // namespace tavrel
