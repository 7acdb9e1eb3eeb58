// A pipe's other end is a process; its user is the one in its token. A
// process of another account that a standard user may not query counts as
// another user's.
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "core/peer_user.h"

namespace tavrel {
namespace {

// The user of a process's token, as bytes holding a TOKEN_USER.
std::vector<unsigned char> TokenUser(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, ::TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> user(size);
  const bool known =
      size > 0 && GetTokenInformation(token, ::TokenUser, user.data(), size, &size);
  CloseHandle(token);
  return known ? user : std::vector<unsigned char>{};
}

}  // namespace

bool PeerIsThisUser(std::intptr_t connection) {
  const auto pipe = reinterpret_cast<HANDLE>(connection);
  DWORD flags = 0;
  ULONG peer = 0;
  if (!GetNamedPipeInfo(pipe, &flags, nullptr, nullptr, nullptr)) return false;
  const BOOL found = (flags & PIPE_SERVER_END) != 0
                         ? GetNamedPipeClientProcessId(pipe, &peer)
                         : GetNamedPipeServerProcessId(pipe, &peer);
  if (!found) return false;
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, peer);
  if (process == nullptr) return false;
  const std::vector<unsigned char> theirs = TokenUser(process);
  CloseHandle(process);
  const std::vector<unsigned char> ours = TokenUser(GetCurrentProcess());
  if (theirs.empty() || ours.empty()) return false;
  return EqualSid(reinterpret_cast<const TOKEN_USER*>(theirs.data())->User.Sid,
                  reinterpret_cast<const TOKEN_USER*>(ours.data())->User.Sid) != FALSE;
}

}  // namespace tavrel
