// The folder lock on Windows: LockFileEx on the first byte of the lock
// file, which the system drops when the handle closes or the process ends.
// A lock belongs to the handle, so two handles in one process exclude each
// other as two processes do.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

#include "core/folder_lock.h"

namespace tavrel {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;

HANDLE ToHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Opens the lock file as it is, a link (reparse point) not followed; a new
// one is hidden, like the dot files of other systems.
HANDLE Open(const std::filesystem::path& file, DWORD access, DWORD disposition) {
  return CreateFileW(file.c_str(), access, kShareAll, nullptr, disposition,
                     FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder)
    : file_(folder / kFolderLockName) {}

FolderLock::~FolderLock() { Release(); }

FolderLockState FolderLock::Take() {
  if (handle_ != -1) return FolderLockState::Held;
  // A folder opens only with backup semantics, so it would look like a
  // folder that cannot be written: it is told apart first.
  const DWORD attributes = GetFileAttributesW(file_.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotAFile) != 0) {
    return FolderLockState::NotAFile;
  }
  HANDLE handle = Open(file_, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
  if (handle == INVALID_HANDLE_VALUE) {
    // A write-protected medium or a read-only lock file: locking needs only
    // reading.
    handle = Open(file_, GENERIC_READ, OPEN_EXISTING);
  }
  if (handle == INVALID_HANDLE_VALUE) return FolderLockState::NoLock;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(handle) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & kNotAFile) != 0) {
    CloseHandle(handle);
    return FolderLockState::NotAFile;
  }
  OVERLAPPED start{};
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                  &start)) {
    const DWORD error = GetLastError();
    CloseHandle(handle);
    return error == ERROR_LOCK_VIOLATION ? FolderLockState::Busy
                                         : FolderLockState::NoLock;
  }
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  return FolderLockState::Held;
}

void FolderLock::Release() {
  if (handle_ == -1) return;
  // Closing alone lets go only when the system gets round to it; the next
  // copy of the designer's restart may already be asking.
  OVERLAPPED start{};
  UnlockFileEx(ToHandle(handle_), 0, 1, 0, &start);
  CloseHandle(ToHandle(handle_));
  handle_ = -1;
}

std::string FolderIdentity(const std::filesystem::path& folder) {
  const HANDLE handle =
      CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known =
      handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &info);
  if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  if (!known) {
    const std::u8string text = folder.u8string();
    return std::string(text.begin(), text.end());
  }
  char text[32];
  std::snprintf(text, sizeof text, "%08lx-%08lx%08lx", info.dwVolumeSerialNumber,
                info.nFileIndexHigh, info.nFileIndexLow);
  return text;
}

}  // namespace tavrel
