#include "core/app_files.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace tavrel {
namespace {

// `entry` in the system's own form of a name (UTF-16 on Windows, where a
// name may have no UTF-8 form); `name` is ASCII.
bool SameIgnoringCase(const std::filesystem::path::string_type& entry,
                      std::string_view name) {
  auto lower = [](auto c) -> unsigned long {
    const auto code = static_cast<unsigned long>(c);
    return code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code;
  };
  return std::equal(entry.begin(), entry.end(), name.begin(), name.end(),
                    [&](auto x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::filesystem::path AppFile(const std::filesystem::path& dir, std::string_view name) {
  std::filesystem::path exact = dir / name;
  std::error_code error;
  if (std::filesystem::exists(exact, error)) return exact;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (SameIgnoringCase(entry.path().filename().native(), name)) return entry.path();
  }
  return exact;
}

}  // namespace tavrel
