#include "platform/win32/mci_media_player.h"

#include <QDir>
#include <QTimer>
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
constexpr wchar_t kWindowClass[] = L"TavrelMciNotify";

}  // namespace

class MciMediaPlayer::NotifyWindow {
 public:
  explicit NotifyWindow(MciMediaPlayer& player) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &NotifyWindow::Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    // A second player finds the class registered by the first.
    RegisterClassW(&windowClass);
    handle_ = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              instance, nullptr);
    if (handle_ != nullptr) {
      SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&player));
    }
  }
  ~NotifyWindow() {
    if (handle_ != nullptr) DestroyWindow(handle_);
  }
  NotifyWindow(const NotifyWindow&) = delete;
  NotifyWindow& operator=(const NotifyWindow&) = delete;

  HWND Handle() const { return handle_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam,
                                    LPARAM lParam) {
    if (message == MM_MCINOTIFY && wParam == MCI_NOTIFY_SUCCESSFUL) {
      auto* player =
          reinterpret_cast<MciMediaPlayer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
      if (player != nullptr) player->Ended(static_cast<unsigned>(lParam));
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HWND handle_ = nullptr;
};

MciMediaPlayer::MciMediaPlayer(ProblemHandler onProblem)
    : onProblem_(std::move(onProblem)) {}

MciMediaPlayer::~MciMediaPlayer() { Close(); }

void MciMediaPlayer::SetLoop(bool loop) { loop_ = loop; }

void MciMediaPlayer::SetUrl(const QString& path) {
  Close();
  if (!window_) window_ = std::make_unique<NotifyWindow>(*this);
  path_ = path;
  told_ = false;
  // MCI picks the device by the file's extension, as the system's own
  // registry maps it (waveaudio, sequencer, MPEGVideo).
  if (!Send(L"open \"" + QDir::toNativeSeparators(path).toStdWString() + L"\" alias " +
            kAlias)) {
    return;
  }
  device_ = mciGetDeviceIDW(kAlias.c_str());
  PlayFromStart();
}

void MciMediaPlayer::Stop() { Close(); }

void MciMediaPlayer::PlayFromStart() {
  // "notify" asks for MM_MCINOTIFY at the end, where a loop starts again.
  Send(L"play " + kAlias + L" from 0 notify");
}

void MciMediaPlayer::Ended(unsigned device) {
  // A notice of a device closed since is late news.
  if (device != device_ || device_ == 0) return;
  if (loop_) PlayFromStart();
}

void MciMediaPlayer::Close() {
  if (device_ == 0) return;
  device_ = 0;
  mciSendStringW((L"close " + kAlias).c_str(), nullptr, 0, nullptr);
}

bool MciMediaPlayer::Send(const std::wstring& command) {
  const HWND notify = window_ ? window_->Handle() : nullptr;
  const MCIERROR error = mciSendStringW(command.c_str(), nullptr, 0, notify);
  if (error == 0) return true;
  std::array<wchar_t, 256> text{};
  if (!mciGetErrorStringW(error, text.data(), static_cast<UINT>(text.size()))) {
    text = {};
  }
  QString why = QString::fromWCharArray(text.data());
  if (why.isEmpty()) why = QStringLiteral("MCI 错误 %1").arg(error);
  qWarning("Cannot play the sound: %s", qUtf8Printable(why));
  if (told_ || !onProblem_) return false;
  told_ = true;
  // Told from the event loop: the box that tells it waits in a modal loop,
  // which must not run inside the caller's SetUrl.
  const QString sentence = QStringLiteral("无法播放声音文件“%1”：%2")
                               .arg(QDir::toNativeSeparators(path_), why);
  QTimer::singleShot(0, &reports_, [this, sentence] { onProblem_(sentence); });
  return false;
}

}  // namespace tavrel
