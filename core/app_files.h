// Where the data files live: beside the executable, matched without regard
// to case, so "time.ini" finds "Time.ini" on a case-sensitive file system.
#pragma once

#include <filesystem>
#include <string_view>

namespace tavrel {

inline constexpr std::string_view kEventFileName = "Time.ini";
inline constexpr std::string_view kLayoutFileName = "Setting.ini";
inline constexpr std::string_view kBackgroundFileName = "back.bmp";
inline constexpr std::string_view kAutorunFileName = "Autorun.reg";
// How the event comes back, beside Time.ini so that its four lines stay as
// they are.
inline constexpr std::string_view kRepeatFileName = "Repeat.ini";

// The existing entry of `dir` whose name equals `name` ignoring ASCII case
// (an exact match wins), or dir / name when there is none, so that a writer
// replaces the file the readers find instead of creating a second one.
std::filesystem::path AppFile(const std::filesystem::path& dir, std::string_view name);

}  // namespace tavrel
