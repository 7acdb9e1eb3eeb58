// Plays the end-of-countdown sound.
#pragma once

#include <QString>

namespace tavrel {

class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;
  // Shared by reference: a copy would slice the implementation away.
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;
  // From now on, what is played repeats until Stop.
  virtual void SetLoop(bool loop) = 0;
  // Starts playing the file at `path` (once, or over and over with loop).
  virtual void SetUrl(const QString& path) = 0;
  // Ends playing; does nothing when nothing plays.
  virtual void Stop() = 0;

 protected:
  MediaPlayer() = default;
};

}  // namespace tavrel
