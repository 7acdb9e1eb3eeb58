// Writes the entry that shows Tavrel in the desktop's application menus.
// Usage: tavrel-write-desktop-entry EXECUTABLE OUTPUT
// EXECUTABLE is the program to start: an absolute path, or a name found in
// PATH; the entry names the icon "tavrel" of the icon theme.
#include <cstdio>
#include <fstream>

#include "core/desktop_entry.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s EXECUTABLE OUTPUT\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Tavrel\n"
         "Name[zh_CN]=Tavrel 倒计时\n"
         "Comment=Counts down to your event\n"
         "Comment[zh_CN]=倒数到你的重要日子\n"
         "Exec="
      << tavrel::ExecValue(argv[1])
      << "\n"
         "Icon=tavrel\n"
         "Terminal=false\n"
         "Categories=Utility;Clock;\n"
         "Keywords=countdown;timer;event;倒计时;\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
