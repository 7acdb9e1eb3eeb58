// Time.ini: the event's name and target, and the widget's place.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace tavrel {

// How many lines a reader takes from the top of the file.
enum class EventLines { Name = 1, NameAndTarget = 2, All = 4 };

// The four lines as read (code page 936 bytes); fields after the lines read
// stay empty. `source` is the file they came from, for error messages.
struct EventRecord {
  std::string name;
  std::string target;
  std::string left;
  std::string top;
  std::filesystem::path source;
};

// The target as one text: year "-" month "-" day, three blanks, then
// hour ":" minute ":" second, e.g. "2010-05-01   08:30:00".
struct TargetSlices {
  std::string year, month, day, hour, minute, second;
};
// Slices counted from the two ends, so the number of blanks between date
// and time matters to none; a slice longer than the text takes all of it.
// A target in another form, whose slices would cut across its fields (a
// year of five digits, "2010/5/1 8:30"), gives the fields of the date and
// time it holds; one that holds none gives the digits of each slice. Every
// field is thus digits only, never a sign.
TargetSlices SliceTarget(std::string_view target);
std::string BuildTarget(std::string_view year, std::string_view month,
                        std::string_view day, std::string_view hour,
                        std::string_view minute, std::string_view second);

Result<EventRecord> ReadEventFile(const std::filesystem::path& appDir, EventLines lines);
// The same from bytes in memory, e.g. the defaults built into the program.
Result<EventRecord> ParseEventFile(std::string_view bytes, EventLines lines,
                                   const std::filesystem::path& source);
// The four lines as the file holds them: name and target as the bytes
// given, left and top in the number line form.
std::string EventFileBytes(std::string_view name, std::string_view target, float left,
                           float top);
// Replaces the file with the four lines; name and target are written as the
// bytes given, left and top in the number line form.
WriteResult WriteEventFile(const std::filesystem::path& appDir, std::string_view name,
                           std::string_view target, float left, float top);

// The window's place from lines 3 and 4, in twips.
struct WindowPlace {
  float left = 0;
  float top = 0;
};
Result<WindowPlace> EventPlace(const EventRecord& record);

// Time.ini read for a window that needs its first `lines` lines. When the
// file cannot be read that far (missing, short, unreadable) the event the
// program ships stands in, and `unread` says why; with EventLines::All,
// lines 3 and 4 that hold no numbers give the shipped place, and `badPlace`
// says which line.
struct LoadedEvent {
  EventRecord record;
  // Lines 3 and 4 as read when they were, else the shipped place.
  WindowPlace place;
  std::optional<ReadError> unread;
  std::optional<ReadError> badPlace;

  // What the user is told, one sentence a line; empty when all was read.
  std::vector<std::string> Problems() const;
};
LoadedEvent LoadEvent(const std::filesystem::path& appDir, EventLines lines,
                      std::string_view shippedBytes);

// Seconds from `now` to the target of line 2, or an error naming the line
// when it holds no date.
Result<std::int64_t> EventRemainingSeconds(const EventRecord& record, std::time_t now);

}  // namespace tavrel
