#include "core/open_file.h"

namespace tavrel {

std::FILE* OpenForReading(const std::filesystem::path& file) {
  return std::fopen(file.c_str(), "rb");
}

}  // namespace tavrel
