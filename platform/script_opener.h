// Hands the autorun script to the system, in the role of a registry editor:
// it applies the script's Run value and tells the user what it did.
#pragma once

#include <filesystem>

class QWidget;

namespace tavrel {

class ScriptOpener {
 public:
  virtual ~ScriptOpener() = default;
  virtual void Open(QWidget* parent, const std::filesystem::path& script) = 0;
};

}  // namespace tavrel
