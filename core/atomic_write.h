// Whole-file writes that never leave a half-written file: the bytes go to a
// temporary file beside the target, are flushed to disk, and the temporary
// file is renamed over the target. A symbolic link is written through: its
// final target is the file replaced, and the link stays a link.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/result.h"

namespace tavrel {

// The system call that moves the bytes; tests replace it to fail part-way.
struct WriteOps {
  std::function<ssize_t(int fd, const void* data, size_t size)> write;
};
WriteOps SystemWriteOps();

// Replaces `file` with `bytes`. Only a regular file is replaced, and only
// one the user may write: a file without its owner's write permission
// counts as made read-only on purpose, even for root, whom the system would
// let through. On failure the old file is untouched, the temporary file is
// removed and the error says why.
WriteResult AtomicWriteFile(const std::filesystem::path& file, std::string_view bytes,
                            const WriteOps& ops = SystemWriteOps());

// A write killed part-way leaves its temporary file beside the file it was
// to replace. Removes those of the files `names` in `folder` last touched
// more than `age` ago; a younger one may belong to another copy of the
// program writing at this moment. Temporary files carry a mark of their
// own, so no file a user named is ever taken for one.
void RemoveStaleTemporaries(const std::filesystem::path& folder,
                            std::span<const std::string> names, std::chrono::seconds age);

}  // namespace tavrel
