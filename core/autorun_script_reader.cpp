#include "core/autorun_script_reader.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/encoding.h"

namespace tavrel {
namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kRunSection =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run]";

using Outcome = Result<RunValue, ScriptError>;

// The problem of the line at `index` (0-based).
Outcome Problem(ScriptProblem problem, size_t index) {
  return ScriptError{problem, static_cast<int>(index + 1)};
}

// Lines end at LF; the CR of a CR LF ending is dropped.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

// Key names, like the registry's, ignore ASCII case.
bool SameKey(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

enum class BareQuote { Ends, IsText };

// Takes a string's text, after its opening quote, off the front of `rest`
// and returns it unescaped (\\ is \, \" is "). With `Ends` the first bare
// quote closes the string and must be there; with `IsText` a bare quote is
// text and the string runs to the end of `rest`. Nothing for a lone
// backslash, an escape of another character or a NUL (which would cut a
// file name short).
std::optional<std::string> TakeString(std::string_view& rest, BareQuote bareQuote) {
  std::string text;
  for (size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '\0') return std::nullopt;
    if (c == '"' && bareQuote == BareQuote::Ends) {
      rest.remove_prefix(i + 1);
      return text;
    }
    if (c == '\\') {
      if (++i == rest.size() || (rest[i] != '\\' && rest[i] != '"')) return std::nullopt;
      c = rest[i];
    }
    text += c;
  }
  if (bareQuote == BareQuote::Ends) return std::nullopt;  // unterminated
  rest = {};
  return text;
}

// "name"="string" or "name"=-
std::optional<RunValue> ParseValueLine(std::string_view line) {
  if (!line.starts_with('"')) return std::nullopt;
  line.remove_prefix(1);
  std::optional<std::string> name = TakeString(line, BareQuote::Ends);
  if (!name || !line.starts_with('=')) return std::nullopt;
  line.remove_prefix(1);
  if (line == "-") return RunValue{*name, std::nullopt};
  // The program's writer escapes backslashes only, so a quote from a folder
  // name stands bare in the string: the string runs to the quote that ends
  // the line.
  if (line.size() < 2 || !line.starts_with('"') || !line.ends_with('"')) {
    return std::nullopt;
  }
  std::string_view text = line.substr(1, line.size() - 2);
  std::optional<std::string> command = TakeString(text, BareQuote::IsText);
  if (!command) return std::nullopt;
  return RunValue{*name, *command};
}

}  // namespace

std::string ScriptError::Describe() const {
  const std::string onLine = "第 " + std::to_string(line) + " 行";
  switch (problem) {
    case ScriptProblem::NotAScript:
      return onLine + "应为“" + std::string(kHeader) + "”。";
    case ScriptProblem::OtherKey:
      return onLine + "的键无法导入，只能导入 " + std::string(kRunSection) + "。";
    case ScriptProblem::ValueOutsideKey:
      return onLine + "的值不在任何键中。";
    case ScriptProblem::SecondValue:
      return onLine + "：Run 键中只能有一个值。";
    case ScriptProblem::NotAValue:
      return onLine + "应为 \"名称\"=\"字符串\" 或 \"名称\"=-。";
    case ScriptProblem::NoValue:
      break;
  }
  return "脚本的 Run 键中没有值。";
}

Result<RunValue, ScriptError> ReadAutorunScript(std::string_view bytes) {
  // Decoded first: a GB18030 character's second byte may look like a
  // backslash, which in UTF-8 can never happen.
  const std::string text = AnsiToUtf8(bytes);
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.empty() || lines[0] != kHeader) {
    return Problem(ScriptProblem::NotAScript, 0);
  }
  bool inRunSection = false;
  std::optional<RunValue> value;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (line.empty() || line.front() == ';') continue;  // blank or comment
    if (line.front() == '[') {
      inRunSection = SameKey(line, kRunSection);
      if (!inRunSection) return Problem(ScriptProblem::OtherKey, i);
      continue;
    }
    if (!inRunSection) return Problem(ScriptProblem::ValueOutsideKey, i);
    if (value) return Problem(ScriptProblem::SecondValue, i);
    value = ParseValueLine(line);
    if (!value) return Problem(ScriptProblem::NotAValue, i);
  }
  if (!value) return ScriptError{ScriptProblem::NoValue, 0};
  return *std::move(value);
}

}  // namespace tavrel
