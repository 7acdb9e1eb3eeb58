// What a window tells the user about problems with its data files.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace tavrel {

// The text of one message about `problems`: a few of them in full and how
// many more, so that a file with every line bad gives a box that fits on
// the screen. Every problem also goes to the log (standard error), where
// nothing is left out.
QString ProblemReport(const std::vector<std::string>& problems);

}  // namespace tavrel
