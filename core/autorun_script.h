// The registry script that makes the program start at logon, or stops it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

enum class AutorunChoice { Start, Stop };

// The Run key the script names.
enum class RunKey {
  LocalMachine,  // every account's; what the Linux autostart reader takes
  CurrentUser,   // the account's own: importing it needs no administrator
};

// How the registry editor the script is handed to reads it.
struct ScriptForm {
  RunKey key = RunKey::LocalMachine;
  // The system's ANSI code page: the script is written in it where it holds
  // every character of the text (and is not UTF-8), and otherwise as UTF-16
  // with a byte-order mark, which the registry editor reads on any code
  // page. None: GB18030, as the data files are.
  std::optional<unsigned> ansiCodePage;
};

// The form ReadAutorunScript reads, which the Linux autostart applies.
inline constexpr ScriptForm kReaderForm{RunKey::LocalMachine, std::nullopt};

// Four CR LF lines: the header, an empty line, the Run key of `form` and the
// value named after `baseName`. Start sets it to the quoted path
// appDir\baseName.exe (every backslash doubled, as the script's strings
// need); Stop writes "=-", which deletes the value. `appDir` and `baseName`
// are UTF-8: backslashes are doubled before the text is encoded, since in
// GB18030 a backslash byte can also be the second half of a character.
std::string AutorunScriptText(std::string_view appDir, std::string_view baseName,
                              AutorunChoice choice, const ScriptForm& form);

// Whether the system's file names tell letter case apart.
enum class NameCase { Matters, Ignored };

// The base name of the executable file `fileName`: the whole name, less a
// trailing ".exe" where there is one, in any letter case where `nameCase`
// ignores it. Other dots are part of the name ("tavrel-1.2" stays whole),
// and a name that is only ".exe" stays too.
std::string ProgramBaseName(std::string_view fileName, NameCase nameCase);

}  // namespace tavrel
