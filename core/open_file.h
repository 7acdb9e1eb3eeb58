// Opening a file by its std::filesystem path, whose native form is bytes on
// POSIX systems and UTF-16 on Windows.
#pragma once

#include <cstdio>
#include <filesystem>

namespace tavrel {

// fopen(file, "rb"): null with errno set when the file cannot be opened.
std::FILE* OpenForReading(const std::filesystem::path& file);

}  // namespace tavrel
