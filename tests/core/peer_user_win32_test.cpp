// The user at the other end of a named pipe, from either end.
#include <gtest/gtest.h>

#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "core/peer_user.h"

namespace tavrel {
namespace {

TEST(PeerIsThisUser, BothEndsOfOwnPipeAreBelievedAndAFileIsNot) {
  const std::wstring name =
      L"\\\\.\\pipe\\tavrel-peer-test-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE server =
      CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                       512, 512, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  const HANDLE client = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(PeerIsThisUser(reinterpret_cast<std::intptr_t>(client)));
  EXPECT_TRUE(PeerIsThisUser(reinterpret_cast<std::intptr_t>(server)));
  CloseHandle(client);
  CloseHandle(server);

  EXPECT_FALSE(PeerIsThisUser(reinterpret_cast<std::intptr_t>(GetCurrentProcess())));
}

}  // namespace
}  // namespace tavrel
