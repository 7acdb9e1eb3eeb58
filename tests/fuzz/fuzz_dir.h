// One scratch folder per fuzzing process, where each input is written as
// the data file that the reader under test opens.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tavrel::fuzz {

inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tavrel-fuzz-XXXXXX").string();
    std::filesystem::path made = ::mkdtemp(pattern.data());
    std::atexit([] { std::filesystem::remove_all(ScratchDir()); });
    return made;
  }();
  return dir;
}

inline void WriteInput(std::string_view name, const std::uint8_t* data, size_t size) {
  std::ofstream(ScratchDir() / name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace tavrel::fuzz
