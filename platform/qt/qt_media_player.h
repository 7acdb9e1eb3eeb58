// Plays the end sound through Qt Multimedia, which is loaded only when the
// first sound plays: most runs never play one, so start-up pays nothing.
#pragma once

#include <QUrl>
#include <memory>

#include "platform/media_player.h"

class QMediaPlayer;

namespace tavrel {

class QtMediaPlayer final : public MediaPlayer {
 public:
  explicit QtMediaPlayer(ProblemHandler onProblem = {});
  ~QtMediaPlayer() override;

  void SetLoop(bool loop) override;
  void SetUrl(const QString& path) override;
  void Stop() override;

 private:
  void CreatePlayer();
  void PlayFromStart();

  ProblemHandler onProblem_;
  bool loop_ = false;
  bool told_ = false;  // of a problem with source_
  QUrl source_;
  std::unique_ptr<QMediaPlayer> player_;
};

}  // namespace tavrel
