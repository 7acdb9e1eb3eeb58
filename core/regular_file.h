// Reading a whole data file that only a regular file may be (see
// OpenForReading), with a bound on its size.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "core/result.h"

namespace tavrel {

// The whole of `file`, opened as OpenForReading opens it; Unreadable when it
// holds more than `limit` bytes.
Result<std::string> ReadRegularFile(const std::filesystem::path& file, size_t limit);

}  // namespace tavrel
