// Plays the end sound on Windows through the system's media control
// interface (MCI, in winmm), which plays what the system has decoders for:
// .wav, .mp3, .wma and .mid on every Windows. No media library is loaded.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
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
  void PlayFromStart();
  // Starts the next round of a repeating sound once one has ended.
  void NextRound();
  void Close();
  // Sends one MCI command and returns its answer; a failure is reported
  // for the current file and nothing returned.
  std::optional<std::wstring> Send(const std::wstring& command);

  ProblemHandler onProblem_;
  bool loop_ = false;
  bool open_ = false;
  bool told_ = false;  // of a problem with path_
  QString path_;
  // Asks a repeating sound's device whether it has stopped. MCI's end
  // notice would do without asking, but the MPEGVideo device that plays
  // .mp3 and .wma does not send it everywhere (wine's does not).
  QTimer rounds_;
  // Owns the queued problem reports, which die with the player.
  QObject reports_;
};

}  // namespace tavrel
