// The end sound's player, loaded from a module beside the executable the
// first time a sound plays: Qt Multimedia and the audio libraries it brings
// would otherwise be loaded at every start, which most runs never need.
#pragma once

#include <QString>
#include <memory>

#include "platform/media_player.h"

namespace tavrel {

class LazyMediaPlayer final : public MediaPlayer {
 public:
  // `module`: the module's path without prefix and suffix, as QLibrary
  // takes it (…/tavrel-sound finds libtavrel-sound.so).
  // `onProblem` hears of every sound that cannot be played.
  explicit LazyMediaPlayer(QString module, ProblemHandler onProblem = {});
  ~LazyMediaPlayer() override;

  void SetLoop(bool loop) override;
  void SetUrl(const QString& path) override;
  void Stop() override;

  bool Loaded() const { return player_ != nullptr; }

 private:
  QString module_;
  ProblemHandler onProblem_;
  bool loop_ = false;
  bool tried_ = false;
  std::unique_ptr<MediaPlayer> player_;
};

// The module's one entry point.
using CreateMediaPlayerFunction = MediaPlayer* (*)(MediaPlayer::ProblemHandler);
inline constexpr const char* kCreateMediaPlayer = "TavrelCreateMediaPlayer";

}  // namespace tavrel
