#include "platform/win32/win32_calls.h"

#include <exception>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// Needs the types of windows.h.
#include <shellapi.h>

#include "platform/window_manager.h"

namespace tavrel::win32 {
namespace {

namespace fs = std::filesystem;

const std::string kCannotImport = "无法导入自动运行脚本";

HWND Hwnd(WindowHandle window) { return static_cast<HWND>(window); }

// For messages. A name that is no valid Unicode, which Windows allows, has
// no UTF-8 form and would throw.
std::string Utf8(const fs::path& path) {
  try {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
  } catch (const std::exception&) {
    return "?";
  }
}

// ShellExecute's results up to 32 are errors.
std::string ShellExecuteProblem(INT_PTR result, const fs::path& script) {
  switch (result) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return "找不到文件“" + Utf8(script) + "”。";
    case SE_ERR_ACCESSDENIED:
      return "拒绝访问。";
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE:
      return "系统中没有打开 .reg 文件的程序。";
    default:
      return "系统无法打开“" + Utf8(script) + "”（错误代码 " + std::to_string(result) +
             "）。";
  }
}

}  // namespace

void KeepOffTaskbar(WindowHandle window) {
  // The widget and the editor are Qt::Tool windows, which Qt already creates
  // with WS_EX_TOOLWINDOW, and a tool window has no taskbar button: for them
  // nothing changes. The About box is a dialog without an owner, which
  // Windows would give a button of its own.
  const HWND hwnd = Hwnd(window);
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  const LONG_PTR wanted =
      (style | WS_EX_TOOLWINDOW) & ~static_cast<LONG_PTR>(WS_EX_APPWINDOW);
  if (wanted == style) return;
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, wanted);
  // Windows keeps a window's frame until told that its styles changed.
  SetWindowPos(
      hwnd, nullptr, 0, 0, 0, 0,
      SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void SetZOrder(WindowHandle window, std::int32_t insertAfter) {
  if (insertAfter != kTopmost && insertAfter != kNotTopmost) return;
  SetWindowPos(Hwnd(window), insertAfter == kTopmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0,
               0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {

// The shell's top-level window that holds the desktop icons (the child
// "SHELLDLL_DefView"): "Progman" itself on Windows 7 and in a fresh
// Windows 10 or 11 session, but on Windows 8 and later a "WorkerW" once
// the shell has drawn the wallpaper apart from the icons (a slideshow, a
// wallpaper change, the task view); that WorkerW then covers "Progman", and
// a child of "Progman" would be hidden behind it. Without icons, "Progman".
HWND IconsHost() {
  HWND host = nullptr;
  EnumWindows(
      [](HWND top, LPARAM found) -> BOOL {
        if (FindWindowExW(top, nullptr, L"SHELLDLL_DefView", nullptr) == nullptr) {
          return TRUE;
        }
        *reinterpret_cast<HWND*>(found) = top;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&host));
  return host ? host : FindWindowW(L"Progman", L"Program Manager");
}

}  // namespace

void PutOnDesktop(WindowHandle window) {
  const HWND host = IconsHost();
  if (host == nullptr) return;
  SetParent(Hwnd(window), host);
  // Above its new siblings, the icons' view among them: seen and clicked.
  SetWindowPos(Hwnd(window), HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

ScriptForm RegistryEditorForm() { return {RunKey::CurrentUser, GetACP()}; }

std::optional<std::string> OpenInRegistryEditor(WindowHandle owner,
                                                const fs::path& script) {
  // The path as Windows holds it: a folder name outside the ANSI code page
  // is opened too, and the script is then written in the form the registry
  // editor reads on any code page.
  const HINSTANCE started = ShellExecuteW(Hwnd(owner), L"open", script.c_str(), nullptr,
                                          nullptr, SW_SHOWNORMAL);
  const INT_PTR result = reinterpret_cast<INT_PTR>(started);
  if (result > 32) return std::nullopt;
  return kCannotImport + "：" + ShellExecuteProblem(result, script);
}

void ShowPlainMessage(const std::wstring& title, const std::wstring& text, bool problem) {
  // Task-modal with no owner, and in front, since nothing else of the
  // program is on the screen.
  MessageBoxW(nullptr, text.c_str(), title.c_str(),
              MB_OK | MB_TASKMODAL | MB_SETFOREGROUND |
                  (problem ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace tavrel::win32
