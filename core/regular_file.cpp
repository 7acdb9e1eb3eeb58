#include "core/regular_file.h"

#include <cstdio>
#include <memory>

#include "core/open_file.h"

namespace tavrel {

Result<std::string> ReadRegularFile(const std::filesystem::path& file, size_t limit) {
  Result<std::FILE*> opened = OpenForReading(file);
  if (!opened) return opened.error();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(opened.value(), &std::fclose);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    size_t got = std::fread(buffer, 1, sizeof buffer, stream.get());
    if (got == 0) {
      if (std::ferror(stream.get())) break;
      return bytes;
    }
    if (bytes.size() + got > limit) break;
    bytes.append(buffer, got);
  }
  return ReadError::OfFile(ReadProblem::Unreadable, file);
}

}  // namespace tavrel
