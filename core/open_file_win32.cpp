#include <stdio.h>

#include <system_error>

#include "core/open_file.h"

namespace tavrel {
namespace {

ReadError Failure(ReadProblem problem, const std::filesystem::path& file) {
  return ReadError{problem, file.string(), 0, {}, {}};
}

}  // namespace

Result<std::FILE*> OpenForReading(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return Failure(ReadProblem::Missing, file);
  }
  if (status.type() != std::filesystem::file_type::regular) {
    return Failure(ReadProblem::Unreadable, file);
  }
  std::FILE* stream = ::_wfopen(file.c_str(), L"rb");
  if (stream == nullptr) return Failure(ReadProblem::Unreadable, file);
  return stream;
}

}  // namespace tavrel
