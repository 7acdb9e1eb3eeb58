#include "core/font_counterparts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavrel {
namespace {

// Linux (Debian's font packages) and Windows (in every Windows 10 and 11,
// Chinese or not). A pair is either metrically compatible (the Liberation
// families) or of the same design and proportions (a sans CJK face with
// Latin letters of its own, a Vera-derived sans with Verdana's widths), so
// a face laid out in one keeps its places in the other. A family with two
// counterparts lists the closer first.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kPairs = {{
    {"WenQuanYi Micro Hei", "Microsoft YaHei"},
    {"Noto Sans CJK SC", "Microsoft YaHei"},
    {"WenQuanYi Zen Hei", "SimHei"},
    {"AR PL UMing CN", "SimSun"},
    {"DejaVu Sans", "Verdana"},
    {"DejaVu Sans Mono", "Consolas"},
    {"Liberation Sans", "Arial"},
    {"Liberation Serif", "Times New Roman"},
    {"Liberation Mono", "Courier New"},
    {"Noto Serif CJK SC", "SimSun"},
}};

bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return std::ranges::equal(a, b, {}, lower, lower);
}

void AddOnce(std::vector<std::string_view>& names, std::string_view name) {
  if (std::ranges::find(names, name) == names.end()) names.push_back(name);
}

}  // namespace

std::vector<std::string_view> CounterpartFamilies() {
  std::vector<std::string_view> names;
  for (const auto& [linuxFamily, windowsFamily] : kPairs) {
    AddOnce(names, linuxFamily);
    AddOnce(names, windowsFamily);
  }
  return names;
}

std::vector<std::string_view> FontCounterparts(std::string_view family) {
  std::vector<std::string_view> found;
  for (const auto& [linuxFamily, windowsFamily] : kPairs) {
    if (SameName(family, linuxFamily)) AddOnce(found, windowsFamily);
    if (SameName(family, windowsFamily)) AddOnce(found, linuxFamily);
  }
  return found;
}

std::optional<std::string> DrawnFamily(
    std::string_view family, const std::function<bool(std::string_view)>& installed) {
  if (installed(family)) return std::string(family);
  for (std::string_view counterpart : FontCounterparts(family)) {
    if (installed(counterpart)) return std::string(counterpart);
  }
  return std::nullopt;
}

}  // namespace tavrel
