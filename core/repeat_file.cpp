#include "core/repeat_file.h"

#include <array>
#include <cmath>
#include <string_view>

#include "core/app_files.h"
#include "core/line_file.h"
#include "core/numbers.h"

namespace tavrel {
namespace {

constexpr int kLineCount = 2;

std::string RuleText(Repeat rule) { return PlainInteger(static_cast<int>(rule)); }

// A whole number from 0 to 5; blanks and a decimal comma as in the other
// number lines, for a file edited by hand.
std::optional<Repeat> DecodeRule(std::string_view text) {
  const std::optional<double> number = StrictNumber(text, kNumberLineSeparator);
  if (!number || *number < 0 || *number >= kRepeatCount ||
      std::trunc(*number) != *number) {
    return std::nullopt;
  }
  return static_cast<Repeat>(static_cast<int>(*number));
}

std::optional<bool> DecodeBoolean(std::string_view text) {
  return StrictBoolean(text, kNumberLineSeparator);
}

}  // namespace

LoadedRepeat LoadRepeat(const std::filesystem::path& appDir) {
  const std::filesystem::path file = AppFile(appDir, kRepeatFileName);
  const std::array<std::string, kLineCount> defaultTexts = {RuleText(Repeat::None),
                                                            "False"};
  LoadedRepeat loaded;
  // Line by line, so that a file cut short keeps the lines it has; the lines
  // from the one that cannot be read on keep their defaults.
  std::array<std::optional<std::string>, kLineCount> texts;
  std::optional<ReadError> stopped;
  for (int line = 1; line <= kLineCount && !stopped; ++line) {
    Result<std::vector<std::string>> read = ReadLines(file, line);
    if (read) {
      texts[line - 1] = std::move(read.value().back());
    } else {
      stopped = read.error();
    }
  }
  auto take = [&](int line, const char* expected, auto decode, auto& field) {
    const std::optional<std::string>& text = texts[line - 1];
    if (!text) return;
    if (const auto value = decode(*text)) {
      field = *value;
    } else {
      loaded.mended.push_back(
          {LineError(file, line, expected, *text), defaultTexts[line - 1]});
    }
  };
  take(1, "0 到 5 的整数", DecodeRule, loaded.settings.rule);
  take(2, "True 或 False", DecodeBoolean, loaded.settings.countAfterEnd);
  if (stopped && stopped->problem != ReadProblem::Missing) {
    if (stopped->line == 0) {
      loaded.unread = stopped;
    } else {
      loaded.mended.push_back({*stopped, defaultTexts[stopped->line - 1]});
    }
  }
  return loaded;
}

std::vector<std::string> LoadedRepeat::Problems() const {
  std::vector<std::string> problems;
  if (unread) problems.push_back(unread->Describe());
  for (const MendedLine& line : mended) problems.push_back(line.Describe());
  return problems;
}

std::string RepeatFileBytes(const RepeatSettings& settings) {
  LineWriter writer;
  writer.Text(RuleText(settings.rule));
  writer.Boolean(settings.countAfterEnd);
  return writer.bytes();
}

WriteResult WriteRepeatFile(const std::filesystem::path& appDir,
                            const RepeatSettings& settings) {
  return AtomicWriteFile(AppFile(appDir, kRepeatFileName), RepeatFileBytes(settings));
}

}  // namespace tavrel
