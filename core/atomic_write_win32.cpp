// The atomic save on Windows: a new file beside the target, FlushFileBuffers,
// then MoveFileExW over the target, which keeps its attributes.
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "core/atomic_write.h"
#include "core/temporary_name.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, text.data(), size, nullptr,
                      nullptr);
  return text;
}

// The system's sentence for an error, without its final full stop and line
// end (the message adds its own).
std::string SystemMessage(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                         FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
  LocalFree(buffer);
  while (!text.empty() &&
         (text.back() == L'\r' || text.back() == L'\n' || text.back() == L'.' ||
          text.back() == L'。' || text.back() == L' ')) {
    text.pop_back();
  }
  if (text.empty()) return "Windows error " + std::to_string(error);
  return Utf8(text);
}

WriteError Failure(const fs::path& file, std::string reason) {
  return WriteError{Utf8(file.native()), std::move(reason)};
}

// Creates the temporary file under a name no other file has.
HANDLE CreateTemporary(const fs::path& file, std::wstring& name) {
  static constexpr char kChars[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::minstd_rand random(std::random_device{}());
  std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
  const std::wstring pattern = TemporaryPattern(file).native();
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = pattern;
    for (size_t i = name.size() - kTemporaryUniqueChars; i < name.size(); ++i) {
      name[i] = static_cast<wchar_t>(kChars[pick(random)]);
    }
    const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
      return handle;
    }
  }
  return INVALID_HANDLE_VALUE;
}

// A new file gets the target's attributes (hidden, archive ...), so that a
// rewrite keeps what the user set. A read-only target never gets this far.
void KeepAttributes(const fs::path& file, const std::wstring& temporary) {
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                     FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  // NORMAL stands only alone.
  const DWORD wanted = attributes & kept;
  SetFileAttributesW(temporary.c_str(), wanted ? wanted : FILE_ATTRIBUTE_NORMAL);
}

}  // namespace

WriteOps SystemWriteOps() {
  return WriteOps{[](int fd, const void* data, size_t size) -> ssize_t {
    return ::_write(fd, data, static_cast<unsigned>(std::min<size_t>(size, INT_MAX)));
  }};
}

WriteResult AtomicWriteFile(const fs::path& file, std::string_view bytes,
                            const WriteOps& ops) {
  // A read-only file is one the user protected: Windows refuses to replace
  // it, and so does this (wine would replace it).
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    return Failure(file, SystemMessage(ERROR_ACCESS_DENIED));
  }
  std::wstring temporary;
  const HANDLE handle = CreateTemporary(file, temporary);
  if (handle == INVALID_HANDLE_VALUE) return Failure(file, SystemMessage(GetLastError()));
  // The descriptor owns the handle from here on: closing it closes both.
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    DeleteFileW(temporary.c_str());
    return Failure(file, std::strerror(errno));
  }
  auto abandon = [&](std::string reason) {
    ::_close(fd);
    DeleteFileW(temporary.c_str());
    return Failure(file, std::move(reason));
  };
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ops.write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote <= 0) return abandon(std::strerror(wrote < 0 ? errno : EIO));
    done += static_cast<size_t>(wrote);
  }
  if (!FlushFileBuffers(handle)) return abandon(SystemMessage(GetLastError()));
  if (::_close(fd) != 0) {
    const int error = errno;
    DeleteFileW(temporary.c_str());
    return Failure(file, std::strerror(error));
  }
  KeepAttributes(file, temporary);
  if (!MoveFileExW(temporary.c_str(), file.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    return Failure(file, SystemMessage(error));
  }
  return std::monostate{};
}

}  // namespace tavrel
