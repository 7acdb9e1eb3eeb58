// The autorun script reader on any bytes, and two round trips: the script
// the program writes reads back as the folder and name it was written for,
// and the autostart entry's Name and Exec values, read as a desktop reads
// them, give back the name and the program.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/autorun_script.h"
#include "core/autorun_script_reader.h"
#include "core/desktop_entry.h"
#include "core/encoding.h"

using namespace tavrel;

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

// A key's value as a desktop reads the file's string type; nothing for an
// escape the type does not have.
std::optional<std::string> ReadStringValue(std::string_view stored) {
  std::string value;
  for (size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] != '\\') {
      value += stored[i];
      continue;
    }
    if (++i == stored.size()) return std::nullopt;
    switch (stored[i]) {
      case 's':
        value += ' ';
        break;
      case 'n':
        value += '\n';
        break;
      case 't':
        value += '\t';
        break;
      case 'r':
        value += '\r';
        break;
      case '\\':
        value += '\\';
        break;
      default:
        return std::nullopt;
    }
  }
  return value;
}

// The one quoted argument of an Exec value, as a launcher reads it;
// nothing for anything else (a second argument, a field code, a stray
// escape).
std::optional<std::string> ReadExecArgument(std::string_view exec) {
  if (exec.size() < 2 || exec.front() != '"' || exec.back() != '"') return std::nullopt;
  exec = exec.substr(1, exec.size() - 2);
  std::string argument;
  for (size_t i = 0; i < exec.size(); ++i) {
    char c = exec[i];
    if (c == '"') return std::nullopt;
    if (c == '\\') {
      if (++i == exec.size()) return std::nullopt;
      c = exec[i];
      if (c != '"' && c != '`' && c != '$' && c != '\\') return std::nullopt;
    } else if (c == '%') {
      if (++i == exec.size() || exec[i] != '%') return std::nullopt;
    }
    argument += c;
  }
  return argument;
}

// The value of `key` on its own line of `entry`.
std::string_view KeyValue(std::string_view entry, std::string_view key) {
  const std::string start = "\n" + std::string(key) + "=";
  const size_t at = entry.find(start);
  Require(at != std::string_view::npos);
  // The key is there once only: a value cannot add a line.
  Require(entry.find(start, at + 1) == std::string_view::npos);
  const size_t from = at + start.size();
  return entry.substr(from, entry.find('\n', from) - from);
}

// Texts that a script's line keeps: UTF-8 the encoding gives back as it
// was, without line breaks or NULs.
bool FitsALine(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos &&
         AnsiToUtf8(Utf8ToAnsi(text)) == text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // Any bytes as a script: a value or a sentence. A value never holds a NUL,
  // which would cut the entry's file name short.
  auto read = ReadAutorunScript(input);
  if (read) {
    Require(read.value().name.find('\0') == std::string::npos);
    Require(!read.value().command ||
            read.value().command->find('\0') == std::string::npos);
  } else {
    (void)read.error().Describe();
  }

  // The same bytes, up to the first NUL, as the program's folder; the rest as
  // its base name.
  const size_t cut = input.find('\0');
  const std::string_view appDir = input.substr(0, cut);
  const std::string_view baseName =
      cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

  const std::string entry = AutostartEntryText(baseName, appDir);
  Require(entry.starts_with("[Desktop Entry]\n") && entry.ends_with("\n"));
  Require(ReadStringValue(KeyValue(entry, "Name")) == std::string(baseName));
  const std::optional<std::string> exec = ReadStringValue(KeyValue(entry, "Exec"));
  Require(exec && ReadExecArgument(*exec) == std::string(appDir));
  Require(ReadStringValue(KeyValue(entry, "TryExec")) == std::string(appDir));

  // The writer leaves the name's quotes and backslashes unescaped: a file
  // name on Windows, where the script is meant for, holds neither.
  if (FitsALine(appDir) && FitsALine(baseName) &&
      baseName.find_first_of("\"\\") == std::string_view::npos) {
    for (AutorunChoice choice : {AutorunChoice::Start, AutorunChoice::Stop}) {
      auto again =
          ReadAutorunScript(AutorunScriptText(appDir, baseName, choice, kReaderForm));
      Require(again && again.value().name == baseName);
      const std::optional<std::string> command =
          choice == AutorunChoice::Stop
              ? std::nullopt
              : std::optional<std::string>("\"" + std::string(appDir) + "\\" +
                                           std::string(baseName) + ".exe\"");
      Require(again.value().command == command);
    }
  }
  return 0;
}
