#include "platform/qt/lazy_media_player.h"

#include <QLibrary>
#include <QtDebug>

namespace tavrel {

LazyMediaPlayer::LazyMediaPlayer(QString module, ProblemHandler onProblem)
    : module_(std::move(module)), onProblem_(std::move(onProblem)) {}

LazyMediaPlayer::~LazyMediaPlayer() = default;

void LazyMediaPlayer::SetLoop(bool loop) {
  loop_ = loop;
  if (player_) player_->SetLoop(loop);
}

void LazyMediaPlayer::SetUrl(const QString& path) {
  if (!tried_) {
    tried_ = true;
    // Never unloaded: the player's code lives in the module.
    QLibrary library(module_);
    auto create =
        reinterpret_cast<CreateMediaPlayerFunction>(library.resolve(kCreateMediaPlayer));
    if (create == nullptr) {
      qWarning("No sound: %s", qUtf8Printable(library.errorString()));
      return;
    }
    player_.reset(create(onProblem_));
    player_->SetLoop(loop_);
  }
  if (player_) player_->SetUrl(path);
}

void LazyMediaPlayer::Stop() {
  if (player_) player_->Stop();
}

}  // namespace tavrel
