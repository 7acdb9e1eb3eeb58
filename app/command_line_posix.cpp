// The answer on the terminal the program was started from.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/command_line.h"

namespace tavrel {
namespace {

// What an answer exits with when it could not be written (a full disk, a
// closed output): the caller must not take the silence for the answer.
constexpr int kOutputError = 1;

// Whether the whole text reached the stream.
bool Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  return std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream) ==
             static_cast<size_t>(bytes.size()) &&
         std::fflush(stream) == 0;
}

}  // namespace

int GiveAnswer(const CommandLineAnswer& answer) {
  if (answer.wrong) {
    Print(stderr, answer.text);
    return kUsageError;
  }
  if (Print(stdout, answer.text)) return 0;
  const int error = errno;
  std::fprintf(stderr, "tavrel: cannot write the answer: %s\n", std::strerror(error));
  return kOutputError;
}

}  // namespace tavrel
