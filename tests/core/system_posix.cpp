// The test helpers that differ between the systems, for POSIX systems.
#include <time.h>

#include <cstdlib>

#include "test_files.h"

namespace tavrel::test {

ScopedTimeZone::ScopedTimeZone(const char* zone) {
  if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
  ::setenv("TZ", zone, 1);
  ::tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  if (hadOld_) {
    ::setenv("TZ", old_.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

void SetLastWriteTime(const std::filesystem::path& entry,
                      std::filesystem::file_time_type time) {
  std::filesystem::last_write_time(entry, time);
}

// iconv always has it.
std::string Gb18030Unavailable() { return {}; }

}  // namespace tavrel::test
