#include "app/system_services.h"
#include "platform/win32/mci_media_player.h"
#include "platform/win32/win32_script_opener.h"
#include "platform/win32/win32_window_manager.h"

namespace tavrel {

// Windows has one platform plugin, whatever DISPLAY says.
void ChooseQtPlatform() {}

std::unique_ptr<WindowManager> MakeWindowManager() {
  return std::make_unique<Win32WindowManager>();
}

std::unique_ptr<MediaPlayer> MakeMediaPlayer(MediaPlayer::ProblemHandler onProblem) {
  return std::make_unique<MciMediaPlayer>(std::move(onProblem));
}

std::unique_ptr<ScriptOpener> MakeScriptOpener(MessageBox& messages) {
  return std::make_unique<Win32ScriptOpener>(messages);
}

NameCase FileNameCase() { return NameCase::Ignored; }

}  // namespace tavrel
