#include <string_view>

#include "core/encoding.h"
#include "core/line_file.h"
#include "core/result.h"

namespace tavrel {
namespace {

// A line as read, shortened and made displayable for a message. Control
// characters become U+FFFD: a NUL would end the message early for a screen
// reader, and the rest would only move the text about.
std::string Shown(const std::string& found) {
  constexpr size_t kMax = 40;
  std::string text;
  for (char c : AnsiToUtf8(found.substr(0, kMax))) {
    const auto byte = static_cast<unsigned char>(c);
    text += byte < 0x20 || byte == 0x7F ? std::string("\uFFFD") : std::string(1, c);
  }
  return found.size() > kMax ? text + "…" : text;
}

}  // namespace

ReadError ReadError::OfFile(ReadProblem problem, const std::filesystem::path& file) {
  return ReadError{problem, file.string(), 0, {}, {}};
}

std::string ReadError::Describe() const {
  switch (problem) {
    case ReadProblem::Missing:
      return "找不到文件“" + file + "”。";
    case ReadProblem::Unreadable:
      return "无法读取文件“" + file + "”。";
    case ReadProblem::TooShort:
      return "文件“" + file + "”不完整：缺少第 " + std::to_string(line) + " 行。";
    case ReadProblem::LineTooLong:
      return "文件“" + file + "”第 " + std::to_string(line) + " 行过长，超过 " +
             std::to_string(kMaxLineBytes) + " 字节。";
    case ReadProblem::Utf16Text:
      // Notepad calls UTF-16 "Unicode" and code page 936 "ANSI".
      return "文件“" + file +
             "”以 Unicode（UTF-16）编码保存，无法读取：请以 ANSI 编码另存。";
    case ReadProblem::NotConvertible:
      break;
  }
  return "文件“" + file + "”第 " + std::to_string(line) + " 行应为" + expected +
         "，实际为“" + Shown(found) + "”。";
}

std::string MendedLine::Describe() const {
  std::string sentence = error.Describe();
  sentence.resize(sentence.size() - std::string_view("。").size());
  std::string used = AnsiToUtf8(usedInstead);
  used.erase(0, used.find_first_not_of(' '));
  used.erase(used.find_last_not_of(' ') + 1);
  return sentence + "，已改用“" + used + "”。";
}

std::string WriteError::Describe() const {
  return "无法保存文件“" + file + "”：" + reason + "。原文件保持不变。";
}

}  // namespace tavrel
