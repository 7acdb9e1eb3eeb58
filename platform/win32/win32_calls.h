// The Windows calls behind window stacking and the autorun script. They take
// plain window handles, so this part builds without Qt (and is checked with a
// cross compiler), and no Windows header reaches the files that include this
// one: windows.h turns names such as MessageBox into macros.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/autorun_script.h"

namespace tavrel::win32 {

// A window's HWND; the Qt side passes reinterpret_cast<void*>(widget.winId()).
using WindowHandle = void*;

// No taskbar button for the window.
void KeepOffTaskbar(WindowHandle window);

// kTopmost puts the window in the group above all ordinary windows and
// kNotTopmost takes it out of that group, without moving or resizing it.
// Other values change nothing.
void SetZOrder(WindowHandle window, std::int32_t insertAfter);

// Makes the window a child of the shell's window that holds the desktop
// icons, above the icons, so it stays below every ordinary window. Under a
// shell without that window nothing changes.
void PutOnDesktop(WindowHandle window);

// The script the registry editor imports for the account that runs the
// program: the account's own Run key, which needs no administrator and
// leaves other accounts alone, in the system's ANSI code page where the
// text has a form there.
ScriptForm RegistryEditorForm();

// Opens the script with the program the system has for its type, the
// registry editor for a .reg file, which asks the user and reports what it
// did. Returns nothing once that program has started, or else the sentence
// that tells the user why not.
std::optional<std::string> OpenInRegistryEditor(WindowHandle owner,
                                                const std::filesystem::path& script);

// A message box of the system's own, for a program that has no window yet
// (nor Qt's); `problem` gives it the error icon. Waits for the answer.
void ShowPlainMessage(const std::wstring& title, const std::wstring& text, bool problem);

}  // namespace tavrel::win32
