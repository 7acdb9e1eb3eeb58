#include <cstdlib>

#include "core/repeat_file.h"
#include "fuzz_dir.h"

using namespace tavrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzz::WriteInput("Repeat.ini", data, size);
  const LoadedRepeat loaded = LoadRepeat(fuzz::ScratchDir());
  const int rule = static_cast<int>(loaded.settings.rule);
  if (rule < 0 || rule >= kRepeatCount) std::abort();
  (void)loaded.Problems();

  // What the editor would write back reads back the same, with nothing to
  // tell.
  if (!WriteRepeatFile(fuzz::ScratchDir(), loaded.settings)) std::abort();
  const LoadedRepeat again = LoadRepeat(fuzz::ScratchDir());
  if (again.settings != loaded.settings || !again.Problems().empty()) std::abort();
  return 0;
}
