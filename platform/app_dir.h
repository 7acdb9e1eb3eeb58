// The folder of the running executable, where the data files live.
#pragma once

#include <QString>
#include <filesystem>

namespace tavrel {

std::filesystem::path AppDir();

// Path bytes in the file system's encoding, for the core's std::filesystem.
std::filesystem::path ToPath(const QString& path);

}  // namespace tavrel
