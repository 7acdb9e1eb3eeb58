// Qt ends a program that finds no display with an abort and a page about
// platform plugins; while the application connects, this guard turns that
// into one line and exit code 1.
#pragma once

#include <QtGlobal>

namespace tavrel {

class DisplayGuard {
 public:
  DisplayGuard();
  // Connected: Qt's messages go on as before, and those held meanwhile are
  // told now.
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace tavrel
