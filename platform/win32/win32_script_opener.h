// Hands the autorun script to the registry editor through the shell, as a
// double click on it would. The editor asks the user and reports what it did;
// a message comes from here only when it could not be started.
#pragma once

#include "platform/message_box.h"
#include "platform/script_opener.h"

namespace tavrel {

class Win32ScriptOpener final : public ScriptOpener {
 public:
  explicit Win32ScriptOpener(MessageBox& messages);

  void Open(QWidget* parent, const std::filesystem::path& script) override;

 private:
  MessageBox& messages_;
};

}  // namespace tavrel
