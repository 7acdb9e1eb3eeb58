// Drives the Windows calls on real windows, for a test that watches from
// outside what the window manager and the registry made of them (under wine
// on a private X display). One command a line on standard input, one answer
// a line on standard output, all UTF-8:
//   tool          KeepOffTaskbar on the first window  -> "style <hex>"
//   topmost       SetZOrder(kTopmost), then the second window raised
//   nottopmost    SetZOrder(kNotTopmost), then the second window raised
//                 -> "order <first>,<second>" (wine's z-order, top first)
//                    and "style <hex>"
//   desktop       PutOnDesktop on a third window -> "parent <class>" and
//                 "top <class>", its new parent's uppermost child
//   progman       creates a stand-in "Progman" / "Program Manager" window
//   icons CLASS   creates a stand-in top-level window of CLASS holding the
//                 desktop icons' view ("SHELLDLL_DefView")
//   autorun FOLDER NAME
//                 writes the autorun script for FOLDER\NAME.exe beside it in
//                 %TEMP%\FOLDER, opens it through the .reg association and
//                 waits until the Run value exists -> "folder <its path>"
//                 and "value <the value>"
// The first line written is "windows <x11 id> <x11 id>" for the first two.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "core/atomic_write.h"
#include "core/autorun_script.h"
#include "platform/win32/win32_calls.h"
#include "platform/window_manager.h"

namespace {

namespace fs = std::filesystem;

const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                          0, nullptr, nullptr);
  std::string text(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                      size, nullptr, nullptr);
  return text;
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                       static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                      size);
  return text;
}

void Say(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Lets wine pass what the calls did on to the X server.
void Pump(DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(10);
  } while (GetTickCount64() < end);
}

HWND MakeWindow(const wchar_t* className, const wchar_t* title, int x) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  RegisterClassW(&windowClass);  // fails harmlessly when already there
  const HWND window =
      CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, 100, 300,
                      150, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  UpdateWindow(window);
  return window;
}

std::string X11Id(HWND window) {
  std::ostringstream text;
  text << "0x" << std::hex
       << reinterpret_cast<std::uintptr_t>(GetPropA(window, "__wine_x11_whole_window"));
  return text.str();
}

std::string Style(HWND window) {
  std::ostringstream text;
  text << "style 0x" << std::hex << GetWindowLongPtrW(window, GWL_EXSTYLE);
  return text.str();
}

// The two windows as wine stacks them, the upper one first.
std::string Order(HWND first, HWND second) {
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == first) return "order first,second";
    if (w == second) return "order second,first";
  }
  return "order none";
}

std::string ClassOf(HWND window) {
  if (!window) return "none";
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return Utf8(name);
}

std::string Autorun(const std::string& folderName, const std::string& name) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const fs::path folder = fs::path(temp) / Wide(folderName);
  fs::create_directories(folder);
  Say("folder " + Utf8(folder.native()));
  const fs::path script = folder / L"Autorun.reg";
  const std::wstring value = Wide(name);
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, value.c_str());
  const std::string text =
      tavrel::AutorunScriptText(Utf8(folder.native()), name, tavrel::AutorunChoice::Start,
                                tavrel::win32::RegistryEditorForm());
  if (!tavrel::AtomicWriteFile(script, text).ok()) return "error cannot write the script";
  if (auto problem = tavrel::win32::OpenInRegistryEditor(nullptr, script)) {
    return "error " + *problem;
  }
  // The registry editor runs on its own; wait for what it imported.
  for (int i = 0; i < 400; ++i) {
    wchar_t data[1024] = {};
    DWORD size = sizeof data;
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, value.c_str(), RRF_RT_REG_SZ, nullptr,
                     data, &size) == ERROR_SUCCESS) {
      return "value " + Utf8(data);
    }
    Pump(50);
  }
  return "error no value after 20 s";
}

}  // namespace

int main() {
  const HWND first = MakeWindow(L"TavrelProbe", L"tavrel-probe-first", 100);
  const HWND second = MakeWindow(L"TavrelProbe", L"tavrel-probe-second", 200);
  const HWND third = MakeWindow(L"TavrelProbe", L"tavrel-probe-third", 300);
  Pump(300);
  Say("windows " + X11Id(first) + " " + X11Id(second));

  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "tool") {
      tavrel::win32::KeepOffTaskbar(first);
      Pump(300);
      Say(Style(first));
    } else if (command == "topmost" || command == "nottopmost") {
      tavrel::win32::SetZOrder(
          first, command == "topmost" ? tavrel::kTopmost : tavrel::kNotTopmost);
      SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      Pump(300);
      Say(Order(first, second));
      Say(Style(first));
    } else if (command == "desktop") {
      tavrel::win32::PutOnDesktop(third);
      Pump(100);
      const HWND parent = GetAncestor(third, GA_PARENT);
      const bool onDesktop = parent == GetDesktopWindow();
      Say("parent " + ClassOf(onDesktop ? nullptr : parent));
      Say("top " + ClassOf(onDesktop ? nullptr : GetTopWindow(parent)));
    } else if (command == "progman") {
      MakeWindow(L"Progman", L"Program Manager", 400);
      Pump(100);
      Say("ok");
    } else if (command == "icons") {
      std::string className;
      words >> className;
      const HWND host = MakeWindow(Wide(className).c_str(), L"", 500);
      CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 150, host,
                      nullptr, GetModuleHandleW(nullptr), nullptr);
      // The view's own class, on a plain child.
      WNDCLASSW view{};
      view.lpfnWndProc = DefWindowProcW;
      view.hInstance = GetModuleHandleW(nullptr);
      view.lpszClassName = L"SHELLDLL_DefView";
      RegisterClassW(&view);
      CreateWindowExW(0, L"SHELLDLL_DefView", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300,
                      150, host, nullptr, GetModuleHandleW(nullptr), nullptr);
      Pump(100);
      Say("ok");
    } else if (command == "autorun") {
      std::string folder, name;
      words >> folder >> name;
      Say(Autorun(folder, name));
    } else {
      Say("error unknown command " + command);
    }
  }
  return 0;
}
