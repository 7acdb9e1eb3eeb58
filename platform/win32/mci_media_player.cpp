#include "platform/win32/mci_media_player.h"

#include <QDir>
#include <QTimer>
#include <array>
#include <optional>
#include <string>
#include <utility>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// Needs the types of windows.h.
#include <mmsystem.h>

namespace tavrel {

namespace {

// One alias: one sound plays at a time.
const std::wstring kAlias = L"tavrel_end_sound";
// Often enough that the rounds follow each other with no gap to notice.
constexpr int kRoundCheckMs = 100;

}  // namespace

// The one open sound and its rounds, on the player's thread.
class MciSoundDevice final : public QObject {
  Q_OBJECT

 public:
  using Tell = std::function<void(const QString& sentence)>;

  explicit MciSoundDevice(Tell tell) : tell_(std::move(tell)) {
    rounds_.setInterval(kRoundCheckMs);
    QObject::connect(&rounds_, &QTimer::timeout, this, [this] { NextRound(); });
  }
  ~MciSoundDevice() override { Close(); }

  void SetLoop(bool loop) {
    loop_ = loop;
    if (!loop_) rounds_.stop();
    if (loop_ && open_) rounds_.start();
  }

  void SetUrl(const QString& path) {
    Close();
    path_ = path;
    told_ = false;
    // MCI picks the device by the file's extension, as the system's own
    // registry maps it (waveaudio, sequencer, MPEGVideo).
    if (!Send(L"open \"" + QDir::toNativeSeparators(path).toStdWString() + L"\" alias " +
              kAlias)) {
      return;
    }
    open_ = true;
    PlayFromStart();
    if (loop_) rounds_.start();
  }

  void Close() {
    rounds_.stop();
    if (!open_) return;
    open_ = false;
    mciSendStringW((L"close " + kAlias).c_str(), nullptr, 0, nullptr);
  }

 private:
  void PlayFromStart() {
    // Not "play from 0": after a round has ended, wine's MPEGVideo device
    // plays that but goes on reporting the mode "stopped", so every check
    // would start the sound again. A seek, then a play, reports "playing".
    if (Send(L"seek " + kAlias + L" to start")) Send(L"play " + kAlias);
  }

  // Starts the next round of a repeating sound once one has ended. MCI's
  // end notice would do without asking, but the MPEGVideo device does not
  // send it everywhere (wine's does not).
  void NextRound() {
    const auto mode = Send(L"status " + kAlias + L" mode");
    if (mode && *mode == L"stopped") PlayFromStart();
  }

  // Sends one MCI command and returns its answer; a failure is told once
  // for the current file and nothing returned.
  std::optional<std::wstring> Send(const std::wstring& command) {
    std::array<wchar_t, 128> answer{};
    const MCIERROR error = mciSendStringW(command.c_str(), answer.data(),
                                          static_cast<UINT>(answer.size()), nullptr);
    if (error == 0) return std::wstring(answer.data());
    // A sound that fails once fails every round: it is told once and stops.
    rounds_.stop();
    std::array<wchar_t, 256> text{};
    if (!mciGetErrorStringW(error, text.data(), static_cast<UINT>(text.size()))) {
      text = {};
    }
    QString why = QString::fromWCharArray(text.data());
    if (why.isEmpty()) why = QStringLiteral("MCI 错误 %1").arg(error);
    qWarning("Cannot play the sound: %s", qUtf8Printable(why));
    if (!told_) {
      told_ = true;
      tell_(QStringLiteral("无法播放声音文件“%1”：%2")
                .arg(QDir::toNativeSeparators(path_), why));
    }
    return std::nullopt;
  }

  Tell tell_;
  bool loop_ = false;
  bool open_ = false;
  bool told_ = false;  // of a problem with path_
  QString path_;
  QTimer rounds_{this};
};

MciMediaPlayer::MciMediaPlayer(ProblemHandler onProblem)
    : onProblem_(std::move(onProblem)),
      device_(new MciSoundDevice([this](const QString& sentence) {
        // Told on the window's thread, from its event loop: the box that
        // tells it waits in a modal loop of its own.
        QMetaObject::invokeMethod(
            &reports_,
            [this, sentence] {
              if (onProblem_) onProblem_(sentence);
            },
            Qt::QueuedConnection);
      })) {
  device_->moveToThread(&thread_);
  thread_.setObjectName(QStringLiteral("sound"));
  thread_.start();
}

MciMediaPlayer::~MciMediaPlayer() {
  // Deleted on its own thread as the thread ends, closing the device there.
  device_->deleteLater();
  thread_.quit();
  thread_.wait();
}

void MciMediaPlayer::SetLoop(bool loop) {
  QMetaObject::invokeMethod(device_, [device = device_, loop] { device->SetLoop(loop); });
}

void MciMediaPlayer::SetUrl(const QString& path) {
  QMetaObject::invokeMethod(device_, [device = device_, path] { device->SetUrl(path); });
}

void MciMediaPlayer::Stop() {
  QMetaObject::invokeMethod(device_, [device = device_] { device->Close(); });
}

}  // namespace tavrel

#include "mci_media_player.moc"
