// The data files shipped with the program, built into it, so that the widget
// and the designer can go on with them when the user's files cannot be read.
#pragma once

#include <QPixmap>
#include <string>
#include <string_view>

namespace tavrel {

// The bytes of the built-in Time.ini or Setting.ini.
std::string DefaultFileBytes(std::string_view name);
QPixmap DefaultBackground();

}  // namespace tavrel
