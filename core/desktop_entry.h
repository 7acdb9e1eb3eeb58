// The autostart entry that desktop sessions read at login to start a
// program: a Desktop Entry file whose Exec line starts exactly one
// executable, whatever characters its path holds.
#pragma once

#include <string>
#include <string_view>

namespace tavrel {

// `name` and `executable` are UTF-8; `executable` is an absolute path, which
// the entry starts and, through TryExec, requires.
std::string AutostartEntryText(std::string_view name, std::string_view executable);

// The Exec key's value, as the file stores it, that starts exactly
// `executable` (UTF-8) with no arguments.
std::string ExecValue(std::string_view executable);

}  // namespace tavrel
