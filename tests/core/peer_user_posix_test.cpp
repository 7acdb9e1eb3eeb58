// The user at the other end of a local socket, with real sockets and, where
// the tests run as root, a real process of another user.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "core/peer_user.h"

namespace tavrel {
namespace {

constexpr uid_t kNobody = 65534;

struct Fds {
  int fd[2] = {-1, -1};
  ~Fds() {
    for (int f : fd)
      if (f >= 0) ::close(f);
  }
};

// An address in the abstract namespace, which has no file and so no
// permissions: anyone may listen there.
sockaddr_un AbstractAddress(const std::string& name, socklen_t& size) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return address;
}

TEST(PeerIsThisUser, OwnPeersAreBelievedAndWhatIsNoSocketIsNot) {
  Fds pair;
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair.fd), 0);
  EXPECT_TRUE(PeerIsThisUser(pair.fd[0]));
  EXPECT_TRUE(PeerIsThisUser(pair.fd[1]));

  Fds pipe;
  ASSERT_EQ(::pipe(pipe.fd), 0);
  EXPECT_FALSE(PeerIsThisUser(pipe.fd[0]));
  EXPECT_FALSE(PeerIsThisUser(-1));
}

TEST(PeerIsThisUser, AListenerOfAnotherUserIsNot) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run a process as another user";
  const std::string name = "tavrel-peer-test-" + std::to_string(::getpid());
  socklen_t size = 0;
  const sockaddr_un address = AbstractAddress(name, size);
  Fds ready;
  ASSERT_EQ(::pipe(ready.fd), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Another user listens under the name, as a squatter would.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(1);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        ::listen(listener, 1) != 0) {
      ::_exit(1);
    }
    if (::write(ready.fd[1], "r", 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ::close(ready.fd[1]);
  ready.fd[1] = -1;
  const bool listening = ::read(ready.fd[0], &byte, 1) == 1;
  Fds client;
  client.fd[0] = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool connected =
      listening &&
      ::connect(client.fd[0], reinterpret_cast<const sockaddr*>(&address), size) == 0;
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_TRUE(connected) << "the other user's listener was not reached";
  EXPECT_FALSE(PeerIsThisUser(client.fd[0]));
}

}  // namespace
}  // namespace tavrel
