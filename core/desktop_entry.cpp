#include "core/desktop_entry.h"

namespace tavrel {
namespace {

// One Exec argument: always in double quotes, the four characters that stay
// special there escaped, and % doubled so it is not taken as a field code.
std::string QuotedExecArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return quoted + '"';
}

// A key's value as the file's string type stores it, so that reading the
// file gives `value` back unchanged.
std::string StringValue(std::string_view value) {
  std::string stored;
  for (char c : value) {
    switch (c) {
      case '\\':
        stored += "\\\\";
        break;
      case '\n':
        stored += "\\n";
        break;
      case '\r':
        stored += "\\r";
        break;
      case '\t':
        stored += "\\t";
        break;
      default:
        stored += c;
    }
  }
  // Blanks right after "=" would be dropped by readers.
  if (!stored.empty() && stored.front() == ' ') stored.replace(0, 1, "\\s");
  return stored;
}

}  // namespace

std::string ExecValue(std::string_view executable) {
  return StringValue(QuotedExecArgument(executable));
}

std::string AutostartEntryText(std::string_view name, std::string_view executable) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         StringValue(name) +
         "\n"
         "Exec=" +
         ExecValue(executable) +
         "\n"
         // Sessions skip an entry whose program is gone instead of failing
         // to start it at every login.
         "TryExec=" +
         StringValue(executable) +
         "\n"
         "X-GNOME-Autostart-enabled=true\n"
         "Terminal=false\n";
}

}  // namespace tavrel
