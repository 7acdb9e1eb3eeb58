// Opening a data file for reading only when it is a regular file: a named
// pipe would block the reader until some other program writes to it, and a
// device or folder holds nothing of ours.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "core/result.h"

namespace tavrel {

// A blocking descriptor of `file`, open for reading, or the error a reader
// reports: Missing when there is nothing at the path, Unreadable when it
// cannot be opened or is not a regular file. Never waits for a writer.
Result<int> OpenRegularFile(const std::filesystem::path& file);

// The whole of `file`, read as OpenRegularFile opens it; Unreadable when it
// holds more than `limit` bytes.
Result<std::string> ReadRegularFile(const std::filesystem::path& file, size_t limit);

}  // namespace tavrel
