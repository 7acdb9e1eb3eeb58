#include "core/app_files.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace tavrel {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::filesystem::path AppFile(const std::filesystem::path& dir, std::string_view name) {
  std::filesystem::path exact = dir / name;
  std::error_code error;
  if (std::filesystem::exists(exact, error)) return exact;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    std::string candidate = entry.path().filename().string();
    if (SameIgnoringCase(candidate, name)) return entry.path();
  }
  return exact;
}

}  // namespace tavrel
