#include "core/event_file.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "core/app_files.h"
#include "core/countdown.h"
#include "core/date_time.h"
#include "core/line_file.h"
#include "core/numbers.h"

namespace tavrel {
namespace {

std::string Left(std::string_view text, size_t n) {
  return std::string(text.substr(0, std::min(n, text.size())));
}

std::string Right(std::string_view text, size_t n) {
  return std::string(text.substr(text.size() - std::min(n, text.size())));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), IsDigit);
}

std::string DigitsOf(std::string_view text) {
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits), IsDigit);
  return digits;
}

}  // namespace

TargetSlices SliceTarget(std::string_view target) {
  TargetSlices slices{
      Left(target, 4),           Right(Left(target, 7), 2), Right(Left(target, 10), 2),
      Left(Right(target, 8), 2), Left(Right(target, 5), 2), Right(target, 2)};
  std::string* fields[] = {&slices.year, &slices.month,  &slices.day,
                           &slices.hour, &slices.minute, &slices.second};
  const bool editorForm =
      BuildTarget(slices.year, slices.month, slices.day, slices.hour, slices.minute,
                  slices.second) == target &&
      std::all_of(std::begin(fields), std::end(fields),
                  [](const std::string* field) { return AllDigits(*field); });
  if (editorForm) return slices;
  // The slices miss the fields (a year of five digits, a date written by
  // hand): where the text holds a date, its fields, as the widget reads them.
  if (const std::optional<LocalDateTime> date = ParseDateTime(target)) {
    return TargetSlices{PlainInteger(date->year),      FormatPadded(date->month, 2),
                        FormatPadded(date->day, 2),    FormatPadded(date->hour, 2),
                        FormatPadded(date->minute, 2), FormatPadded(date->second, 2)};
  }
  // No date at all: the digits of each slice, so that no sign or letter
  // stands in a digit box.
  for (std::string* field : fields) *field = DigitsOf(*field);
  return slices;
}

std::string BuildTarget(std::string_view year, std::string_view month,
                        std::string_view day, std::string_view hour,
                        std::string_view minute, std::string_view second) {
  std::string text;
  for (auto [piece, after] : {std::pair{year, "-"},
                              {month, "-"},
                              {day, "   "},
                              {hour, ":"},
                              {minute, ":"},
                              {second, ""}}) {
    text += piece;
    text += after;
  }
  return text;
}

namespace {

Result<EventRecord> RecordFromLines(Result<std::vector<std::string>> read,
                                    const std::filesystem::path& source) {
  if (!read) return read.error();
  std::vector<std::string>& text = read.value();
  text.resize(4);
  return EventRecord{std::move(text[0]), std::move(text[1]), std::move(text[2]),
                     std::move(text[3]), source};
}

}  // namespace

Result<EventRecord> ReadEventFile(const std::filesystem::path& appDir, EventLines lines) {
  std::filesystem::path file = AppFile(appDir, kEventFileName);
  return RecordFromLines(ReadLines(file, static_cast<int>(lines)), file);
}

Result<EventRecord> ParseEventFile(std::string_view bytes, EventLines lines,
                                   const std::filesystem::path& source) {
  return RecordFromLines(SplitLines(bytes, static_cast<int>(lines), source), source);
}

std::string EventFileBytes(std::string_view name, std::string_view target, float left,
                           float top) {
  LineWriter writer;
  writer.Text(name);
  writer.Text(target);
  writer.Number(left);
  writer.Number(top);
  return writer.bytes();
}

WriteResult WriteEventFile(const std::filesystem::path& appDir, std::string_view name,
                           std::string_view target, float left, float top) {
  return AtomicWriteFile(AppFile(appDir, kEventFileName),
                         EventFileBytes(name, target, left, top));
}

Result<WindowPlace> EventPlace(const EventRecord& record) {
  auto left = StrictSingle(record.left, kNumberLineSeparator);
  if (!left) return LineError(record.source, 3, "数字", record.left);
  auto top = StrictSingle(record.top, kNumberLineSeparator);
  if (!top) return LineError(record.source, 4, "数字", record.top);
  return WindowPlace{*left, *top};
}

std::vector<std::string> LoadedEvent::Problems() const {
  std::vector<std::string> problems;
  for (const std::optional<ReadError>& problem : {unread, badPlace}) {
    if (problem) problems.push_back(problem->Describe());
  }
  return problems;
}

LoadedEvent LoadEvent(const std::filesystem::path& appDir, EventLines lines,
                      std::string_view shippedBytes) {
  auto shipped = [shippedBytes](EventLines taken) {
    auto parsed = ParseEventFile(shippedBytes, taken, kEventFileName);
    return parsed ? parsed.value() : EventRecord{};
  };
  const auto shippedPlace = EventPlace(shipped(EventLines::All));
  LoadedEvent loaded{shipped(lines), shippedPlace ? shippedPlace.value() : WindowPlace{},
                     std::nullopt, std::nullopt};
  auto read = ReadEventFile(appDir, lines);
  if (!read) {
    loaded.unread = read.error();
    return loaded;
  }
  loaded.record = std::move(read.value());
  if (lines != EventLines::All) return loaded;
  auto place = EventPlace(loaded.record);
  if (place) {
    loaded.place = place.value();
  } else {
    loaded.badPlace = place.error();
  }
  return loaded;
}

Result<std::int64_t> EventRemainingSeconds(const EventRecord& record, std::time_t now) {
  auto seconds = RemainingSeconds(now, record.target);
  if (!seconds) {
    return LineError(record.source, 2, "日期和时间（如 2030-01-01   08:00:00）",
                     record.target);
  }
  return *seconds;
}

}  // namespace tavrel
