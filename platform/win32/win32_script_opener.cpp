#include "platform/win32/win32_script_opener.h"

#include <QWidget>

#include "platform/win32/win32_calls.h"

namespace tavrel {

Win32ScriptOpener::Win32ScriptOpener(MessageBox& messages)
    : ScriptOpener(win32::RegistryEditorForm()), messages_(messages) {}

void Win32ScriptOpener::Open(QWidget* parent, const std::filesystem::path& script) {
  // The editor's own windows belong to the one that asked.
  const auto owner =
      parent ? reinterpret_cast<win32::WindowHandle>(parent->winId()) : nullptr;
  if (auto problem = win32::OpenInRegistryEditor(owner, script)) {
    messages_.Show(parent, QString::fromStdString(*problem));
  }
}

}  // namespace tavrel
