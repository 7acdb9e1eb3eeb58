// Real files on disk for the readers and writers: a fresh folder per test.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace tavrel::test {

class TempDir {
 public:
  // A fresh folder under a random name (mkdtemp is POSIX only).
  TempDir() {
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() /
              ("tavrel-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::string Read(std::string_view name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  int EntryCount() const {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(path_),
                                          std::filesystem::directory_iterator()));
  }

 private:
  std::filesystem::path path_;
};

// Runs a test body in a time zone given as a POSIX rule string (such
// strings need no tzdata). Windows takes only a fixed offset from its C
// runtime's TZ; a zone with daylight-saving rules must then be the system's
// own, and `unavailable()` says why the zone could not be had.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  const std::string& unavailable() const { return unavailable_; }

 private:
  std::string old_;
  bool hadOld_ = false;
  std::string unavailable_;
};

inline constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// Sets a file's or a folder's last write time (the standard library cannot
// set a folder's on Windows).
void SetLastWriteTime(const std::filesystem::path& entry,
                      std::filesystem::file_time_type time);

// Why conversions outside code page 936 cannot be checked here, or nothing
// when they can: a Windows without code page 54936 (GB18030), as wine 8 is,
// converts through code page 936 alone.
std::string Gb18030Unavailable();

}  // namespace tavrel::test
