// Opening a data file for reading by its std::filesystem path, whose native
// form is bytes on POSIX systems and UTF-16 on Windows. Only a regular file
// is opened: a named pipe would block the reader until some other program
// writes to it, and a device or folder holds nothing of ours.
#pragma once

#include <cstdio>
#include <filesystem>

#include "core/result.h"

namespace tavrel {

// A stream of `file` open for reading, or the error a reader reports:
// Missing when there is nothing at the path, Unreadable when it cannot be
// opened or is not a regular file. Never waits for a writer.
Result<std::FILE*> OpenForReading(const std::filesystem::path& file);

}  // namespace tavrel
