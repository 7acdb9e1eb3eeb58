// The program's options, answered on the terminal before any window opens.
#pragma once

#include <optional>

namespace tavrel {

// The exit code when the command line asked for an answer (--help,
// --version) or holds something the program does not take; nothing when
// the program should start.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

}  // namespace tavrel
