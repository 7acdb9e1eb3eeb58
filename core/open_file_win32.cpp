#include <stdio.h>

#include "core/open_file.h"

namespace tavrel {

std::FILE* OpenForReading(const std::filesystem::path& file) {
  return ::_wfopen(file.c_str(), L"rb");
}

}  // namespace tavrel
