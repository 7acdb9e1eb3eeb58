// Whether the other end of a local connection runs as this program's user:
// programs of other accounts may listen under the name copies meet at, or
// knock on it, and are never believed nor obeyed.
#pragma once

#include <cstdint>

namespace tavrel {

// `connection`: a connected local socket's descriptor on POSIX systems, a
// named pipe's HANDLE (either end) on Windows. False when the system does
// not tell.
bool PeerIsThisUser(std::intptr_t connection);

}  // namespace tavrel
