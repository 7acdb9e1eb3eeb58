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
  QtMediaPlayer();
  ~QtMediaPlayer() override;

  void SetLoop(bool loop) override;
  void SetUrl(const QString& path) override;
  void Stop() override;

 private:
  void CreatePlayer();
  void PlayFromStart();

  bool loop_ = false;
  QUrl source_;
  std::unique_ptr<QMediaPlayer> player_;
};

}  // namespace tavrel
