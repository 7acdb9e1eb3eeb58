// Reads back what an autorun script asks for: one value of the machine-wide
// Run key, set to a command line or deleted. Strings are quoted; within them
// a doubled backslash stands for one and \" for a quote. Inside the value a
// bare quote is text as well, since the program's writer leaves the quotes
// of a folder name unescaped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace tavrel {

struct RunValue {
  std::string name;                    // UTF-8, unescaped
  std::optional<std::string> command;  // UTF-8, unescaped; empty when deleted
};

enum class ScriptProblem {
  NotAScript,       // the first line is not the header
  OtherKey,         // a key other than the Run key
  ValueOutsideKey,  // a value before any key
  SecondValue,      // the Run key holds more than one value
  NotAValue,        // neither "name"="string" nor "name"=-
  NoValue,          // the Run key holds no value
};

struct ScriptError {
  ScriptProblem problem = ScriptProblem::NotAScript;
  int line = 0;  // 1-based; 0 when the script as a whole is concerned

  // One sentence for a message box, in the program's language.
  std::string Describe() const;
};

// `bytes` are the script as stored (code page 936, written as GB18030).
Result<RunValue, ScriptError> ReadAutorunScript(std::string_view bytes);

}  // namespace tavrel
