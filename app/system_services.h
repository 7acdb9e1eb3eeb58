// The services whose implementation differs between systems. CMake builds
// one of app/services_posix.cpp and app/services_win32.cpp, which define
// these for the system the program is built for.
#pragma once

#include <memory>

#include "platform/media_player.h"
#include "platform/message_box.h"
#include "platform/script_opener.h"
#include "platform/window_manager.h"

namespace tavrel {

// Before the QApplication: asks Qt for the platform plugin on which the
// windows can place themselves, unless the user named one.
void ChooseQtPlatform();

std::unique_ptr<WindowManager> MakeWindowManager();
// Needs a QApplication: the sound may be played by a module found beside
// the executable.
std::unique_ptr<MediaPlayer> MakeMediaPlayer(MediaPlayer::ProblemHandler onProblem);
std::unique_ptr<ScriptOpener> MakeScriptOpener(MessageBox& messages);

// Whether the system's file names tell letter case apart.
NameCase FileNameCase();

}  // namespace tavrel
