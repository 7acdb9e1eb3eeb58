// Errors are values: readers and writers return either what they produced or
// an error that says which file, which line and what was expected there.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <variant>

namespace tavrel {

enum class ReadProblem {
  Missing,         // the file does not exist
  Unreadable,      // it exists but cannot be opened or read
  TooShort,        // it ends before the line the reader needs
  LineTooLong,     // a line runs past kMaxLineBytes: no data file of ours
  NotConvertible,  // a line does not hold what its reader expects
  Utf16Text,       // it starts with a UTF-16 byte-order mark: not code page 936
};

struct ReadError {
  ReadProblem problem = ReadProblem::Missing;
  std::string file;      // path as the user would look for it (UTF-8)
  int line = 0;          // 1-based; 0 when the file as a whole is concerned
  std::string expected;  // what the line should hold, in words (UTF-8)
  std::string found;     // the line as read (file bytes, code page 936)

  // A problem with the file as a whole, not with one of its lines.
  static ReadError OfFile(ReadProblem problem, const std::filesystem::path& file);

  // One sentence for a message box, in the program's language.
  std::string Describe() const;
};

// A line that did not convert (or is missing), and the text put in its
// place: the line's default, so that one bad line costs only itself.
struct MendedLine {
  ReadError error;
  std::string usedInstead;  // file bytes (code page 936)

  // One sentence for a message box: the line, what it held, what is used.
  std::string Describe() const;
};

struct WriteError {
  std::string file;    // path (UTF-8)
  std::string reason;  // the system's reason, e.g. "No space left on device"

  std::string Describe() const;
};

// The value or the error, never both. Small on purpose: C++20 has no
// std::expected, and this is all the project needs of one.
template <typename T, typename E = ReadError>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const E& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, E> state_;
};

using WriteResult = Result<std::monostate, WriteError>;

}  // namespace tavrel
