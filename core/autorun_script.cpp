#include "core/autorun_script.h"

#include "core/encoding.h"

namespace tavrel {

std::string AutorunScriptText(std::string_view appDir, std::string_view baseName,
                              AutorunChoice choice) {
  constexpr char kQuote = '"';
  std::string script =
      "Windows Registry Editor Version 5.00\r\n"
      "\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n";
  script += kQuote;
  script += baseName;
  script += kQuote;
  if (choice == AutorunChoice::Stop) {
    script += "=-\r\n";
    return Utf8ToAnsi(script);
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
  return Utf8ToAnsi(script);
}

std::string ProgramBaseName(std::string_view fileName) {
  // Lower case only, as the script spells it: where letter case matters,
  // "x.EXE" is not the file that "x.exe" names.
  constexpr std::string_view kExe = ".exe";
  if (fileName.size() > kExe.size() && fileName.ends_with(kExe)) {
    fileName.remove_suffix(kExe.size());
  }
  return std::string(fileName);
}

}  // namespace tavrel
