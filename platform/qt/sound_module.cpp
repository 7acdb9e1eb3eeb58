// The module the program loads when the first sound plays.
#include <QtGlobal>
#include <utility>

#include "platform/qt/qt_media_player.h"

extern "C" Q_DECL_EXPORT tavrel::MediaPlayer* TavrelCreateMediaPlayer(
    tavrel::MediaPlayer::ProblemHandler onProblem) {
  return new tavrel::QtMediaPlayer(std::move(onProblem));
}
