// The program's options, answered before any window opens.
#pragma once

#include <QString>
#include <optional>

namespace tavrel {

// What a wrong command line exits with, as command-line tools do.
inline constexpr int kUsageError = 2;

struct CommandLineAnswer {
  QString text;        // the help, the version, or what is wrong and a hint
  bool wrong = false;  // the command line holds what the program does not take
};

// The answer when the command line asked for one (--help, --version) or
// holds something the program does not take; nothing when the program
// should start.
std::optional<CommandLineAnswer> AnswerCommandLine(int argc, char* argv[]);

// Gives the answer where the user sees it and returns the exit code: on the
// terminal on POSIX systems, in a message box on Windows, where a program
// with windows has no console. kUsageError for a wrong command line.
int GiveAnswer(const CommandLineAnswer& answer);

}  // namespace tavrel
