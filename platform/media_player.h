// Plays the end-of-countdown sound.
#pragma once

#include <QString>
#include <functional>

namespace tavrel {

class MediaPlayer {
 public:
  // Told, in a sentence for the user, that a sound cannot be played: called
  // from the event loop, never from inside SetUrl.
  using ProblemHandler = std::function<void(const QString& sentence)>;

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
