#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include "core/peer_user.h"

namespace tavrel {

bool PeerIsThisUser(std::intptr_t connection) {
  const int fd = static_cast<int>(connection);
#ifdef SO_PEERCRED
  // The credentials the peer had when it connected or began to listen.
  struct ucred peer {};
  socklen_t size = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == ::geteuid();
#else
  uid_t uid = 0;
  gid_t gid = 0;
  if (::getpeereid(fd, &uid, &gid) != 0) return false;
  return uid == ::geteuid();
#endif
}

}  // namespace tavrel
