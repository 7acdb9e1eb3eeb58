#include "platform/qt_media_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace tavrel {

QtMediaPlayer::QtMediaPlayer() = default;
QtMediaPlayer::~QtMediaPlayer() = default;

void QtMediaPlayer::SetLoop(bool loop) { loop_ = loop; }

void QtMediaPlayer::SetUrl(const QString& path) {
  if (!player_) CreatePlayer();
  source_ = QUrl::fromLocalFile(path);
  PlayFromStart();
}

void QtMediaPlayer::Stop() {
  if (player_) player_->stop();
}

void QtMediaPlayer::CreatePlayer() {
  player_ = std::make_unique<QMediaPlayer>();
  player_->setAudioOutput(new QAudioOutput(player_.get()));
  // Qt's own looping (setLoops) seeks the running GStreamer pipeline back to
  // the start, after which Qt 6.4 often plays on in silence; loading the
  // file afresh at each end keeps every round audible.
  QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(),
                   [this](QMediaPlayer::MediaStatus status) {
                     if (status == QMediaPlayer::EndOfMedia && loop_) PlayFromStart();
                   });
  QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                   [](QMediaPlayer::Error, const QString& message) {
                     qWarning("Cannot play the sound: %s", qPrintable(message));
                   });
}

void QtMediaPlayer::PlayFromStart() {
  // A fresh source each time: replaying a stopped or ended source has the
  // same silent-output fault as the seek above.
  player_->setSource(QUrl());
  player_->setSource(source_);
  player_->play();
}

}  // namespace tavrel
