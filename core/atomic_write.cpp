#include "core/atomic_write.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "core/temporary_name.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

// The temporary files of a file are "." + its name + a mark + six
// characters, e.g. ".Time.ini.tavrel-tmp-x7Yz2Q": no name a user would give
// a copy. Names are compared in the system's own form of a path, which on
// Windows holds names that have no UTF-8 form.
fs::path::string_type TemporaryPrefix(const fs::path& name) {
  return fs::path(".").native() + name.native() + fs::path(".tavrel-tmp-").native();
}

bool IsTemporaryOf(const fs::path::string_type& entry, const fs::path& name) {
  const fs::path::string_type prefix = TemporaryPrefix(name);
  return entry.size() == prefix.size() + kTemporaryUniqueChars &&
         entry.starts_with(prefix);
}

}  // namespace

fs::path TemporaryPattern(const fs::path& file) {
  return file.parent_path() /
         (TemporaryPrefix(file.filename()) +
          fs::path::string_type(kTemporaryUniqueChars, fs::path::value_type('X')));
}

void RemoveStaleTemporaries(const fs::path& folder, std::span<const std::string> names,
                            std::chrono::seconds age) {
  const auto before = fs::file_time_type::clock::now() - age;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const fs::path::string_type entryName = entry->path().filename().native();
    if (std::none_of(names.begin(), names.end(), [&](const std::string& name) {
          return IsTemporaryOf(entryName, fs::path(name));
        })) {
      continue;
    }
    std::error_code unreadable;
    if (!entry->is_regular_file(unreadable)) continue;
    const auto touched = entry->last_write_time(unreadable);
    if (!unreadable && touched < before) fs::remove(entry->path(), unreadable);
  }
}

}  // namespace tavrel
