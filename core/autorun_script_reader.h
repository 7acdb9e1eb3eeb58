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

// `bytes` are the script as stored (code page 936, written as GB18030). The
// error is a sentence for the user saying what is wrong and on which line.
Result<RunValue, std::string> ReadAutorunScript(std::string_view bytes);

}  // namespace tavrel
