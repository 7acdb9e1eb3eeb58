// The real services the widget and its windows run on, in one place, for the
// program and for the benchmark that opens its windows.
#pragma once

#include <QApplication>
#include <functional>

#include "platform/qt/qt_file_dialog.h"
#include "platform/qt/qt_font_list.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_process_starter.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/system_clock.h"
#include "platform/window_services.h"

#ifdef Q_OS_WIN
#include "platform/win32/mci_media_player.h"
#include "platform/win32/win32_script_opener.h"
#include "platform/win32/win32_window_manager.h"
#else
#include "platform/qt/lazy_media_player.h"
#include "platform/x11/x11_window_manager.h"
#include "platform/x11/xdg_autostart_opener.h"
#endif

namespace tavrel {

// Needs a QApplication: on Linux the sound module is looked for beside the
// executable.
struct RealServices {
  SystemClock clock;
#ifdef Q_OS_WIN
  Win32WindowManager windows;
#else
  X11WindowManager windows;
#endif
  QtMessageBox messages{windows};
  // A sound that cannot be played is told in a box of its own: the end
  // message may already be waiting for the user.
#ifdef Q_OS_WIN
  MciMediaPlayer player{
      [this](const QString& sentence) { messages.Show(nullptr, sentence); }};
#else
  LazyMediaPlayer player{
      QApplication::applicationDirPath() + QStringLiteral("/tavrel-sound"),
      [this](const QString& sentence) { messages.Show(nullptr, sentence); }};
#endif
#ifdef Q_OS_WIN
  Win32ScriptOpener scripts{messages};
#else
  XdgAutostartOpener scripts{messages, XdgAutostartOpener::DefaultAutostartDir(),
                             XdgAutostartOpener::LauncherOfThisProgram()};
#endif
  QtScreens screens;
  QtFontList fonts;
  QtFileDialog files;
  QtProcessStarter processes;

  WindowServices Bind(std::function<void()> endProgram) {
    return Bind(std::move(endProgram), processes);
  }
  // With another way to start the program's next copy.
  WindowServices Bind(std::function<void()> endProgram, ProcessStarter& starter) {
    return {clock,   messages, player, windows, scripts,
            screens, fonts,    files,  starter, std::move(endProgram)};
  }
};

}  // namespace tavrel
