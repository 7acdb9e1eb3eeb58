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
  // Qt 6.4's own looping (setLoops) falls silent on GStreamer after a few
  // rounds while the player still reports playing; loading the file afresh
  // at each end keeps every round audible.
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
  // A fresh source each time: playing an ended or stopped source again as
  // it is often stays silent the same way.
  player_->setSource(QUrl());
  player_->setSource(source_);
  player_->play();
}

}  // namespace tavrel
