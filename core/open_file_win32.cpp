#include <stdio.h>

#include <system_error>

#include "core/open_file.h"

namespace tavrel {

Result<std::FILE*> OpenForReading(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return ReadError::OfFile(ReadProblem::Missing, file);
  }
  if (status.type() != std::filesystem::file_type::regular) {
    return ReadError::OfFile(ReadProblem::Unreadable, file);
  }
  std::FILE* stream = ::_wfopen(file.c_str(), L"rb");
  if (stream == nullptr) return ReadError::OfFile(ReadProblem::Unreadable, file);
  return stream;
}

}  // namespace tavrel
