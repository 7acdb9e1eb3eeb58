// Plays the end sound on Windows through the system's media control
// interface (MCI, in winmm), which plays what the system has decoders for:
// .wav, .mp3, .wma and .mid on every Windows. No media library is loaded.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "platform/media_player.h"

namespace tavrel {

class MciMediaPlayer final : public MediaPlayer {
 public:
  explicit MciMediaPlayer(ProblemHandler onProblem = {});
  ~MciMediaPlayer() override;

  void SetLoop(bool loop) override;
  void SetUrl(const QString& path) override;
  void Stop() override;

 private:
  // A message-only window, which MCI tells when a sound has played to its
  // end; Qt's event loop delivers its messages.
  class NotifyWindow;

  void PlayFromStart();
  void Ended(unsigned device);
  void Close();
  // Sends one MCI command; a failure is reported for the current file and
  // false returned.
  bool Send(const std::wstring& command);

  ProblemHandler onProblem_;
  bool loop_ = false;
  bool told_ = false;    // of a problem with path_
  unsigned device_ = 0;  // the open device's id; 0: none open
  QString path_;
  std::unique_ptr<NotifyWindow> window_;
  // Owns the queued problem reports, which die with the player.
  QObject reports_;
};

}  // namespace tavrel
