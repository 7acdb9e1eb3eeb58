#include "core/line_file.h"

#include <cstdio>
#include <memory>

#include "core/numbers.h"
#include "core/open_file.h"

namespace tavrel {

namespace {

// UTF-16 text, which Notepad saves as "Unicode", starts with its byte-order
// mark. Neither mark can start code page 936 text (0xFF is no byte of it).
// Cut at CR as code page 936, such a file gives lines of stray bytes and
// NULs that every reader would take for a name or a font and pass on to
// the display; refused whole, it is a file the program cannot read, and
// the shipped values stand in, as for a missing one.
bool IsUtf16Mark(std::string_view start) {
  return start == "\xFF\xFE" || start == "\xFE\xFF";
}
constexpr size_t kMarkBytes = 2;

// Cuts bytes into lines as they arrive; stops taking bytes once it has
// `count` lines or a line grows too long.
class LineSplitter {
 public:
  explicit LineSplitter(int count) : count_(count) {}

  bool Full() const { return static_cast<int>(lines_.size()) >= count_; }
  bool Done() const { return Full() || tooLong_ || utf16_; }

  void Feed(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size() && !Done(); ++i) {
      char c = bytes[i];
      if (start_.size() < kMarkBytes) {
        start_ += c;
        utf16_ = IsUtf16Mark(start_);
      }
      if (afterCr_ && c == '\n') {
        afterCr_ = false;
        continue;
      }
      afterCr_ = false;
      if (c == '\r') {
        lines_.push_back(std::move(current_));
        current_.clear();
        afterCr_ = true;
      } else if (current_.size() < kMaxLineBytes) {
        current_ += c;
      } else {
        tooLong_ = true;
      }
    }
  }

  // The lines, or which line is missing or too long, or that the bytes are
  // UTF-16.
  Result<std::vector<std::string>> Finish(const std::filesystem::path& source) {
    if (utf16_) return ReadError::OfFile(ReadProblem::Utf16Text, source);
    if (tooLong_) {
      return ReadError{ReadProblem::LineTooLong,
                       source.string(),
                       static_cast<int>(lines_.size()) + 1,
                       {},
                       {}};
    }
    if (!Full() && !current_.empty()) lines_.push_back(std::move(current_));
    if (!Full()) {
      return ReadError{ReadProblem::TooShort,
                       source.string(),
                       static_cast<int>(lines_.size()) + 1,
                       {},
                       {}};
    }
    return std::move(lines_);
  }

 private:
  int count_;
  std::vector<std::string> lines_;
  std::string current_;
  std::string start_;     // the first bytes, up to a mark's length
  bool afterCr_ = false;  // the previous byte ended a line with CR
  bool tooLong_ = false;
  bool utf16_ = false;
};

}  // namespace

Result<std::vector<std::string>> ReadLines(const std::filesystem::path& file, int count) {
  Result<std::FILE*> opened = OpenForReading(file);
  if (!opened) return opened.error();
  std::unique_ptr<FILE, int (*)(FILE*)> stream(opened.value(), &std::fclose);
  LineSplitter splitter(count);
  char buffer[4096];
  while (!splitter.Done()) {
    size_t got = std::fread(buffer, 1, sizeof buffer, stream.get());
    if (got == 0) {
      if (std::ferror(stream.get())) {
        return ReadError::OfFile(ReadProblem::Unreadable, file);
      }
      break;
    }
    splitter.Feed(std::string_view(buffer, got));
  }
  return splitter.Finish(file);
}

Result<std::vector<std::string>> SplitLines(std::string_view bytes, int count,
                                            const std::filesystem::path& source) {
  LineSplitter splitter(count);
  splitter.Feed(bytes);
  return splitter.Finish(source);
}

void LineWriter::Text(std::string_view text) {
  bytes_ += text;
  bytes_ += "\r\n";
}

void LineWriter::Number(float value) { Text(NumberLineText(value)); }

void LineWriter::Boolean(bool value) { Text(value ? "True" : "False"); }

ReadError LineError(const std::filesystem::path& file, int line, std::string expected,
                    std::string found) {
  return ReadError{ReadProblem::NotConvertible, file.string(), line, std::move(expected),
                   std::move(found)};
}

}  // namespace tavrel
