// The folder of the running executable, where the data files live.
#pragma once

#include <QString>
#include <filesystem>

namespace tavrel {

// The running executable and its folder, with the file system's bytes as
// they are: a folder name that is not valid UTF-8 (unpacked from an archive
// made under another code page) must still name that folder.
std::filesystem::path ExecutablePath();
std::filesystem::path AppDir();

// Path bytes in the file system's encoding, for the core's std::filesystem.
std::filesystem::path ToPath(const QString& path);
// A path as text for the user, however the system stores its names.
QString PathText(const std::filesystem::path& path);

}  // namespace tavrel
