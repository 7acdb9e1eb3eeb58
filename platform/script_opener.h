// Hands the autorun script to the system, in the role of a registry editor:
// it applies the script's Run value and tells the user what it did.
#pragma once

#include <filesystem>

#include "core/autorun_script.h"

class QWidget;

namespace tavrel {

class ScriptOpener {
 public:
  virtual ~ScriptOpener() = default;
  // Shared by reference: a copy would slice the implementation away.
  ScriptOpener(const ScriptOpener&) = delete;
  ScriptOpener& operator=(const ScriptOpener&) = delete;
  virtual void Open(QWidget* parent, const std::filesystem::path& script) = 0;

  // The script this opener's registry editor reads: which Run key, and in
  // which code page.
  const ScriptForm& Form() const { return form_; }

 protected:
  explicit ScriptOpener(ScriptForm form) : form_(form) {}

 private:
  ScriptForm form_;
};

}  // namespace tavrel
