#include "platform/win32/mci_media_player.h"

#include <QDir>
#include <array>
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

MciMediaPlayer::MciMediaPlayer(ProblemHandler onProblem)
    : onProblem_(std::move(onProblem)) {
  rounds_.setInterval(kRoundCheckMs);
  QObject::connect(&rounds_, &QTimer::timeout, &reports_, [this] { NextRound(); });
}

MciMediaPlayer::~MciMediaPlayer() { Close(); }

void MciMediaPlayer::SetLoop(bool loop) {
  loop_ = loop;
  if (!loop_) rounds_.stop();
  if (loop_ && open_) rounds_.start();
}

void MciMediaPlayer::SetUrl(const QString& path) {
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

void MciMediaPlayer::Stop() { Close(); }

void MciMediaPlayer::PlayFromStart() { Send(L"play " + kAlias + L" from 0"); }

void MciMediaPlayer::NextRound() {
  const auto mode = Send(L"status " + kAlias + L" mode");
  if (mode && *mode == L"stopped") PlayFromStart();
}

void MciMediaPlayer::Close() {
  rounds_.stop();
  if (!open_) return;
  open_ = false;
  mciSendStringW((L"close " + kAlias).c_str(), nullptr, 0, nullptr);
}

std::optional<std::wstring> MciMediaPlayer::Send(const std::wstring& command) {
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
  if (told_ || !onProblem_) return std::nullopt;
  told_ = true;
  // Told from the event loop: the box that tells it waits in a modal loop,
  // which must not run inside the caller's SetUrl.
  const QString sentence = QStringLiteral("无法播放声音文件“%1”：%2")
                               .arg(QDir::toNativeSeparators(path_), why);
  QTimer::singleShot(0, &reports_, [this, sentence] { onProblem_(sentence); });
  return std::nullopt;
}

}  // namespace tavrel
