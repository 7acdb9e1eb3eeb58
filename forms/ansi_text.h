// The data files' text (code page 936 bytes) where it is shown: converted
// only here, at the display boundary, so that what is written back unchanged
// keeps its bytes.
#pragma once

#include <QString>
#include <string>

namespace tavrel {

QString FromAnsi(const std::string& bytes);

}  // namespace tavrel
