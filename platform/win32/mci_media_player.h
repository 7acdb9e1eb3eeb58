// Plays the end sound on Windows through the system's media control
// interface (MCI, in winmm), which plays what the system has decoders for:
// .wav, .mp3, .wma and .mid on every Windows. No media library is loaded.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include "platform/media_player.h"

namespace tavrel {

class MciSoundDevice;

class MciMediaPlayer final : public MediaPlayer {
 public:
  explicit MciMediaPlayer(ProblemHandler onProblem = {});
  ~MciMediaPlayer() override;

  void SetLoop(bool loop) override;
  void SetUrl(const QString& path) override;
  void Stop() override;

 private:
  ProblemHandler onProblem_;
  // MCI is driven from a thread of its own: opening a file takes half a
  // second, and the MPEGVideo device (.mp3, .wma) may block its caller
  // while it changes state, which on the window's thread would stop the
  // face and the end message. The calls reach it in the order made.
  QThread thread_;
  MciSoundDevice* device_;  // lives in thread_, which deletes it
  // Owns the queued problem reports, which die with the player.
  QObject reports_;
};

}  // namespace tavrel
