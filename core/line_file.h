// The line forms shared by the data files, and reading and writing them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/atomic_write.h"
#include "core/result.h"

namespace tavrel {

// The longest line a reader takes. Every line of ours is far shorter (the
// editor takes names of at most 32767 characters); a longer one means the
// file is something else, and reading on would hold all of it in memory.
inline constexpr size_t kMaxLineBytes = 65536;

// Reads the first `count` lines of `file`. A line ends at CR; an LF right
// after that CR belongs to the line end, while an LF alone is part of the
// line (so a file with LF-only endings is one long line). Text after the
// last CR counts as a line. Stops reading once it has the lines it needs,
// or at a line longer than kMaxLineBytes. A file that starts with a UTF-16
// byte-order mark is refused as a whole (ReadProblem::Utf16Text). Only a
// regular file is read (see OpenForReading).
Result<std::vector<std::string>> ReadLines(const std::filesystem::path& file, int count);

// The same for bytes already in memory (the defaults built into the
// program); `source` names them in errors.
Result<std::vector<std::string>> SplitLines(std::string_view bytes, int count,
                                            const std::filesystem::path& source);

// Builds a data file's bytes line by line; every line, the last included,
// ends with CR LF.
class LineWriter {
 public:
  void Text(std::string_view text);  // bytes as held
  void Number(float value);          // " 4500 ", "-150 ", " 827.5 "
  void Boolean(bool value);          // "True" / "False"

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A line that a reader could not convert, reported with file and line.
ReadError LineError(const std::filesystem::path& file, int line, std::string expected,
                    std::string found);

}  // namespace tavrel
