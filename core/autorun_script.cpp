#include "core/autorun_script.h"

#include <algorithm>
#include <cctype>

#include "core/encoding.h"

namespace tavrel {
namespace {

std::string_view RunKeyName(RunKey key) {
  return key == RunKey::CurrentUser
             ? "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"
             : "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
}

// A system whose ANSI code page is UTF-8 (65001) gets UTF-16 too: every
// registry editor reads that alike, whatever its own code page.
constexpr unsigned kUtf8CodePage = 65001;

std::string Encoded(const std::string& text, const ScriptForm& form) {
  if (!form.ansiCodePage) return Utf8ToAnsi(text);
  if (*form.ansiCodePage != kUtf8CodePage) {
    if (auto ansi = Utf8ToCodePage(text, *form.ansiCodePage)) return *std::move(ansi);
  }
  return Utf8ToUtf16File(text);
}

}  // namespace

std::string AutorunScriptText(std::string_view appDir, std::string_view baseName,
                              AutorunChoice choice, const ScriptForm& form) {
  constexpr char kQuote = '"';
  std::string script = "Windows Registry Editor Version 5.00\r\n\r\n[";
  script += RunKeyName(form.key);
  script += "]\r\n";
  script += kQuote;
  script += baseName;
  script += kQuote;
  if (choice == AutorunChoice::Stop) {
    script += "=-\r\n";
    return Encoded(script, form);
  }
  std::string path;
  for (char c : std::string(appDir) + "\\" + std::string(baseName)) {
    path += c;
    if (c == '\\') path += '\\';
  }
  script += "=";
  script += kQuote;
  script += "\\";
  script += kQuote;
  script += path;
  script += ".exe\\";
  script += kQuote;
  script += kQuote;
  script += "\r\n";
  return Encoded(script, form);
}

std::string ProgramBaseName(std::string_view fileName, NameCase nameCase) {
  // Where letter case matters, "x.EXE" is not the file that "x.exe" names,
  // which the script spells in lower case: only ".exe" is taken off. Where
  // it is ignored, "x.exe" names "x.EXE" too.
  constexpr std::string_view kExe = ".exe";
  if (fileName.size() <= kExe.size()) return std::string(fileName);
  const std::string_view end = fileName.substr(fileName.size() - kExe.size());
  const bool isExe =
      nameCase == NameCase::Matters
          ? end == kExe
          : std::equal(end.begin(), end.end(), kExe.begin(), [](char a, char b) {
              return std::tolower(static_cast<unsigned char>(a)) == b;
            });
  if (isExe) fileName.remove_suffix(kExe.size());
  return std::string(fileName);
}

}  // namespace tavrel
