// The registry script that makes the program start at logon, or stops it.
#pragma once

#include <string>
#include <string_view>

namespace tavrel {

enum class AutorunChoice { Start, Stop };

// Four CR LF lines in code page 936 bytes: the header, an empty line, the
// machine-wide Run key and the value named after `baseName`. Start sets it
// to the quoted path appDir\baseName.exe (every backslash doubled, as the
// script's strings need); Stop writes "=-", which deletes the value.
// `appDir` and `baseName` are UTF-8: backslashes are doubled before the
// text is encoded, since in GB18030 a backslash byte can also be the second
// half of a character.
std::string AutorunScriptText(std::string_view appDir, std::string_view baseName,
                              AutorunChoice choice);

// The base name of the executable file `fileName`: the whole name, less a
// trailing ".exe" where there is one. Other dots are part of the name
// ("tavrel-1.2" stays whole), and a name that is only ".exe" stays too.
std::string ProgramBaseName(std::string_view fileName);

}  // namespace tavrel
