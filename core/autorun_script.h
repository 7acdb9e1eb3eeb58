// The registry script that makes the program start at logon, or stops it.
#pragma once

#include <string>
#include <string_view>

namespace tavrel {

enum class AutorunChoice { Start, Stop };

// Four CR LF lines: the header, an empty line, the machine-wide Run key and
// the value named after `baseName`. Start sets it to the quoted path
// appDir\baseName.exe (every backslash doubled, as the script's strings
// need); Stop writes "=-", which deletes the value. Bytes are passed
// through as given.
std::string AutorunScriptText(std::string_view appDir, std::string_view baseName,
                              AutorunChoice choice);

}  // namespace tavrel
