// The module the program loads when the first sound plays.
#include <QtGlobal>

#include "platform/qt_media_player.h"

extern "C" Q_DECL_EXPORT tavrel::MediaPlayer* TavrelCreateMediaPlayer() {
  return new tavrel::QtMediaPlayer;
}
