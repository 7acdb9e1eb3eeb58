#include <cstdlib>

#include "core/encoding.h"
#include "core/event_file.h"
#include "fuzz_dir.h"

using namespace tavrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzz::WriteInput("Time.ini", data, size);
  auto record = ReadEventFile(fuzz::ScratchDir(), EventLines::All);
  if (!record) {
    (void)record.error().Describe();
    return 0;
  }
  // The name as the widget shows it.
  (void)AnsiToUtf8(record.value().name);
  auto place = EventPlace(record.value());
  auto seconds = EventRemainingSeconds(record.value(), 1800000000);
  if (!seconds) (void)seconds.error().Describe();
  (void)SliceTarget(record.value().target);

  // What the widget writes back must read back the same.
  const EventRecord& r = record.value();
  if (place && r.name.find('\r') == std::string::npos &&
      r.target.find('\r') == std::string::npos) {
    if (!WriteEventFile(fuzz::ScratchDir(), r.name, r.target, place.value().left,
                        place.value().top)) {
      std::abort();
    }
    auto again = ReadEventFile(fuzz::ScratchDir(), EventLines::All);
    if (!again || again.value().name != r.name || again.value().target != r.target) {
      std::abort();
    }
  }
  return 0;
}
