// The countdown widget: the event's name and the days, hours, minutes and
// seconds left, ticking once a second.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>

#include "core/result.h"

namespace tavrel {

class Clock;

class Form1 : public QWidget {
 public:
  Form1(std::filesystem::path appDir, const Clock& clock);

  // Reads the event file, places the window and loads the countdown.
  // Returns the error to report when the file cannot be used.
  Result<std::monostate> Form_Load();

  // Label1(0..3) hold the countdown texts, Label1(4) the event's name.
  std::array<QLabel*, 5> Label1{};
  QTimer Timer1;

 private:
  void Timer1_Timer();

  std::filesystem::path appDir_;
  const Clock& clock_;
};

}  // namespace tavrel
