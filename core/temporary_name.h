// The name of a save's temporary file, shared by the writer of each system
// and the clean-up that removes what a killed save left behind.
#pragma once

#include <cstddef>
#include <filesystem>

namespace tavrel {

// How many characters the writer fills in to make the name unique.
inline constexpr std::size_t kTemporaryUniqueChars = 6;

// "folder/.name.tavrel-tmp-XXXXXX" beside `file`: the writer replaces the X's.
std::filesystem::path TemporaryPattern(const std::filesystem::path& file);

}  // namespace tavrel
