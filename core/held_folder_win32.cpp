// On Windows a handle opened with every sharing right leaves the folder
// free to be renamed, and the system names it by where it is now.
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "core/held_folder.h"

namespace tavrel {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE Open(const std::filesystem::path& folder) {
  return CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool Identity(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
  return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &info);
}

// Whether `path` names the folder `held` is.
bool Names(const std::filesystem::path& path, const BY_HANDLE_FILE_INFORMATION& held) {
  const HANDLE handle = Open(path);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = Identity(handle, info);
  if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  return known && info.dwVolumeSerialNumber == held.dwVolumeSerialNumber &&
         info.nFileIndexHigh == held.nFileIndexHigh &&
         info.nFileIndexLow == held.nFileIndexLow;
}

// The handle's path as the user writes it: "C:\…" or "\\server\share\…"
// rather than the "\\?\" forms the call gives.
std::filesystem::path FinalPath(HANDLE handle) {
  std::wstring text(MAX_PATH, L'\0');
  DWORD size =
      GetFinalPathNameByHandleW(handle, text.data(), static_cast<DWORD>(text.size()), 0);
  if (size >= text.size()) {
    text.resize(size);
    size = GetFinalPathNameByHandleW(handle, text.data(), static_cast<DWORD>(text.size()),
                                     0);
  }
  if (size == 0 || size >= text.size()) return {};
  text.resize(size);
  if (text.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + text.substr(8);
  if (text.rfind(L"\\\\?\\", 0) == 0) return text.substr(4);
  return text;
}

}  // namespace

HeldFolder::HeldFolder(const std::filesystem::path& folder) : start_(folder) {
  const HANDLE handle = Open(folder);
  if (handle != INVALID_HANDLE_VALUE) handle_ = reinterpret_cast<std::intptr_t>(handle);
}

HeldFolder::~HeldFolder() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::filesystem::path HeldFolder::Path() const {
  const auto handle = reinterpret_cast<HANDLE>(handle_);
  BY_HANDLE_FILE_INFORMATION held{};
  if (handle_ == -1 || !Identity(handle, held)) return start_;
  const std::filesystem::path now = FinalPath(handle);
  if (!now.empty() && Names(now, held)) return now;
  if (Names(start_, held)) return start_;
  // The folder is gone: "?" is no file name on Windows, so a save fails
  // with its message rather than land in whatever took the folder's place.
  return start_ / L"?";
}

}  // namespace tavrel
