// Font families the two systems ship, each beside its nearest equivalent on
// the other, so a face made on one system keeps its look on the other
// without its file being changed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// Every family the table names, each once.
std::vector<std::string_view> CounterpartFamilies();

// The other system's families that draw a face naming `family`, the closest
// first; none for a family the table does not name. Names compare without
// regard to ASCII case, as font names do on both systems.
std::vector<std::string_view> FontCounterparts(std::string_view family);

// The family a face naming `family` is drawn in, given what `installed` says
// of a name: `family` itself when installed, else its first installed
// counterpart, else none (the system's own fallback draws it).
std::optional<std::string> DrawnFamily(
    std::string_view family, const std::function<bool(std::string_view)>& installed);

}  // namespace tavrel
