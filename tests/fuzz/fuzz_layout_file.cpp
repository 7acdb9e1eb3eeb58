#include <cstdlib>

#include "core/layout_file.h"
#include "fuzz_dir.h"

using namespace tavrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzz::WriteInput("Setting.ini", data, size);
  auto settings = ReadLayoutFile(fuzz::ScratchDir(), LayoutLines::All);
  if (!settings) {
    (void)settings.error().Describe();
    return 0;
  }
  // Mended from itself: a bad line's replacement is as bad, and still ends
  // in a value.
  const MendedLayout parsed = ParseLayout(settings.value(), settings.value());
  for (const MendedLine& line : parsed.mended) (void)line.Describe();
  // A save of what was read keeps lines 31 to 49 byte for byte.
  const LayoutSettings& held = parsed.settings;
  if (!WriteLayoutFile(fuzz::ScratchDir(), parsed.values.styles, held)) std::abort();
  auto again = ReadLayoutFile(fuzz::ScratchDir(), LayoutLines::All);
  if (!again || again.value().centre != held.centre ||
      again.value().zOrder != held.zOrder || again.value().soundPath != held.soundPath ||
      again.value().soundMode != held.soundMode) {
    // Only a held text with a CR in it could move lines; none can be read so.
    std::abort();
  }
  return 0;
}
