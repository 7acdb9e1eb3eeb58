// Repeat.ini, beside Time.ini: how the event comes back, and whether an
// event that has passed counts the time since it. Two lines, CR LF, code
// page 936 like the other data files:
//   1  the rule as its number, 0 to 5 (Repeat's order)
//   2  count after the end: "True" or "False"
// A file of its own, so that Time.ini keeps its four lines and an older
// copy of the program, or any reader of those lines, never meets the new
// choices.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/repeat.h"
#include "core/result.h"

namespace tavrel {

struct RepeatSettings {
  Repeat rule = Repeat::None;
  bool countAfterEnd = false;

  // Whether the event, once it has ended, shows the time since it.
  bool CountsUpAfterEnd() const { return rule == Repeat::None && countAfterEnd; }

  friend bool operator==(const RepeatSettings&, const RepeatSettings&) = default;
};

// Repeat.ini as read. A missing file is the defaults, silently: every event
// folder from before the file existed has none. A line that does not hold
// its value, or is not there, takes its default and is told in `mended`; a
// file that cannot be read at all (UTF-16, unreadable) gives the defaults
// and is told in `unread`.
struct LoadedRepeat {
  RepeatSettings settings;
  std::vector<MendedLine> mended;
  std::optional<ReadError> unread;

  // What the user is told, one sentence a line; empty when all was read.
  std::vector<std::string> Problems() const;
};
LoadedRepeat LoadRepeat(const std::filesystem::path& appDir);

// The two lines as the file holds them.
std::string RepeatFileBytes(const RepeatSettings& settings);
WriteResult WriteRepeatFile(const std::filesystem::path& appDir,
                            const RepeatSettings& settings);

}  // namespace tavrel
