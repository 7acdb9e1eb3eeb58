#include "core/encoding.h"
#include "core/result.h"

namespace tavrel {
namespace {

// A line as read, shortened and made displayable for a message.
std::string Shown(const std::string& found) {
  constexpr size_t kMax = 40;
  std::string text = AnsiToUtf8(found.substr(0, kMax));
  return found.size() > kMax ? text + "…" : text;
}

}  // namespace

std::string ReadError::Describe() const {
  switch (problem) {
    case ReadProblem::Missing:
      return "找不到文件“" + file + "”。";
    case ReadProblem::Unreadable:
      return "无法读取文件“" + file + "”。";
    case ReadProblem::TooShort:
      return "文件“" + file + "”不完整：缺少第 " + std::to_string(line) + " 行。";
    case ReadProblem::NotConvertible:
      break;
  }
  return "文件“" + file + "”第 " + std::to_string(line) + " 行应为" + expected +
         "，实际为“" + Shown(found) + "”。";
}

std::string WriteError::Describe() const {
  return "无法保存文件“" + file + "”：" + reason + "。原文件保持不变。";
}

}  // namespace tavrel
