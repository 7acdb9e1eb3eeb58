#include "core/line_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "core/numbers.h"

namespace tavrel {

Result<std::vector<std::string>> ReadLines(const std::filesystem::path& file, int count) {
  std::unique_ptr<FILE, int (*)(FILE*)> stream(std::fopen(file.c_str(), "rb"),
                                               &std::fclose);
  if (!stream) {
    ReadProblem problem =
        errno == ENOENT ? ReadProblem::Missing : ReadProblem::Unreadable;
    return ReadError{problem, file.string(), 0, {}, {}};
  }
  std::vector<std::string> lines;
  std::string current;
  bool afterCr = false;  // the previous byte ended a line with CR
  char buffer[4096];
  while (static_cast<int>(lines.size()) < count) {
    size_t got = std::fread(buffer, 1, sizeof buffer, stream.get());
    if (got == 0) {
      if (std::ferror(stream.get())) {
        return ReadError{ReadProblem::Unreadable, file.string(), 0, {}, {}};
      }
      break;
    }
    for (size_t i = 0; i < got && static_cast<int>(lines.size()) < count; ++i) {
      char c = buffer[i];
      if (afterCr && c == '\n') {
        afterCr = false;
        continue;
      }
      afterCr = false;
      if (c == '\r') {
        lines.push_back(std::move(current));
        current.clear();
        afterCr = true;
      } else {
        current += c;
      }
    }
  }
  if (static_cast<int>(lines.size()) < count && !current.empty()) {
    lines.push_back(std::move(current));
  }
  if (static_cast<int>(lines.size()) < count) {
    return ReadError{
        ReadProblem::TooShort, file.string(), static_cast<int>(lines.size()) + 1, {}, {}};
  }
  return lines;
}

void LineWriter::Text(std::string_view text) {
  bytes_ += text;
  bytes_ += "\r\n";
}

void LineWriter::Number(float value) { Text(NumberLineText(value)); }

void LineWriter::Boolean(bool value) { Text(value ? "True" : "False"); }

ReadError LineError(const std::filesystem::path& file, int line, std::string expected,
                    std::string found) {
  return ReadError{ReadProblem::NotConvertible, file.string(), line, std::move(expected),
                   std::move(found)};
}

}  // namespace tavrel
