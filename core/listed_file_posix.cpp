#include "core/listed_file.h"

namespace tavrel {

bool IsListedFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) &&
         !file.filename().native().starts_with('.');
}

}  // namespace tavrel
