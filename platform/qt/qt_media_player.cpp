#include "platform/qt/qt_media_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <utility>

namespace tavrel {

namespace {

// Names what a file that cannot be played most likely lacks: the plugin
// sets and the sound font that a lean install leaves out. Qt reports a
// missing decoder as a resource error like any other, so the hint is there
// whatever the error.
QString CannotPlaySentence(const QUrl& source, const QString& why) {
  return QStringLiteral(
             "无法播放声音文件“%1”：%2\n"
             "播放这种文件可能需要安装 "
             "gstreamer1.0-plugins-bad、gstreamer1.0-plugins-ugly "
             "或 gstreamer1.0-libav；MIDI 文件（.mid）还需要音色库 fluid-soundfont-gm。")
      .arg(source.toLocalFile(), why);
}

}  // namespace

QtMediaPlayer::QtMediaPlayer(ProblemHandler onProblem)
    : onProblem_(std::move(onProblem)) {}
QtMediaPlayer::~QtMediaPlayer() = default;

void QtMediaPlayer::SetLoop(bool loop) { loop_ = loop; }

void QtMediaPlayer::SetUrl(const QString& path) {
  if (!player_) CreatePlayer();
  source_ = QUrl::fromLocalFile(path);
  told_ = false;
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
  // Queued: the user's answer waits in a modal loop, which must not run
  // inside the backend's own call. A file that fails is told once, though
  // the backend reports each element that gave up.
  QObject::connect(
      player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
      [this](QMediaPlayer::Error, const QString& message) {
        qWarning("Cannot play the sound: %s", qPrintable(message));
        if (told_ || !onProblem_) return;
        // Before the call: the box that tells it lets the next report in.
        told_ = true;
        onProblem_(CannotPlaySentence(source_, message));
      },
      Qt::QueuedConnection);
}

void QtMediaPlayer::PlayFromStart() {
  // A fresh source each time: playing an ended or stopped source again as
  // it is often stays silent the same way.
  player_->setSource(QUrl());
  player_->setSource(source_);
  player_->play();
}

}  // namespace tavrel
