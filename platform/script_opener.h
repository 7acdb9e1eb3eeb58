// Hands the autorun script to the system, in the role of a registry editor:
// it applies the script's Run value and tells the user what it did.
#pragma once

#include <filesystem>

class QWidget;

namespace tavrel {

class ScriptOpener {
 public:
  virtual ~ScriptOpener() = default;
  // Shared by reference: a copy would slice the implementation away.
  ScriptOpener(const ScriptOpener&) = delete;
  ScriptOpener& operator=(const ScriptOpener&) = delete;
  virtual void Open(QWidget* parent, const std::filesystem::path& script) = 0;

 protected:
  ScriptOpener() = default;
};

}  // namespace tavrel
