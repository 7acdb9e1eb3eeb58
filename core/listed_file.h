// Whether a path names a file an ordinary folder listing shows: the end
// sound is looked up as such a search looks, so a file the user or the
// system put out of sight is not played.
#pragma once

#include <filesystem>

namespace tavrel {

// True for a regular file (or a link to one) that is neither hidden nor,
// on Windows, a system file. Hidden is the system's own sense: a name that
// starts with a dot on POSIX systems, the hidden attribute on Windows.
bool IsListedFile(const std::filesystem::path& file);

}  // namespace tavrel
