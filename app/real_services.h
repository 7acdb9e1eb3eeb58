// The real services the widget and its windows run on, in one place, for the
// program and for the benchmark that opens its windows.
#pragma once

#include <functional>
#include <memory>

#include "app/system_services.h"
#include "platform/qt/qt_file_dialog.h"
#include "platform/qt/qt_font_list.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_process_starter.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/system_clock.h"
#include "platform/window_services.h"

namespace tavrel {

// Needs a QApplication (see MakeMediaPlayer).
struct RealServices {
  SystemClock clock;
  std::unique_ptr<WindowManager> windows = MakeWindowManager();
  QtMessageBox messages{*windows};
  // A sound that cannot be played is told in a box of its own: the end
  // message may already be waiting for the user.
  std::unique_ptr<MediaPlayer> player = MakeMediaPlayer(
      [this](const QString& sentence) { messages.Show(nullptr, sentence); });
  std::unique_ptr<ScriptOpener> scripts = MakeScriptOpener(messages);
  QtScreens screens;
  QtFontList fonts;
  QtFileDialog files;
  QtProcessStarter processes;

  WindowServices Bind(std::function<void()> endProgram) {
    return Bind(std::move(endProgram), processes);
  }
  // With another way to start the program's next copy.
  WindowServices Bind(std::function<void()> endProgram, ProcessStarter& starter) {
    return {clock,   messages, *player, *windows, *scripts,
            screens, fonts,    files,   starter,  std::move(endProgram)};
  }
};

}  // namespace tavrel
