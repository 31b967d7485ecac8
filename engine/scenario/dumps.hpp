#pragma once
// JSON pictures of a running game for scripts and tools (one compact document each).
//   prefs   {"key": value, ...}
//   tree    [{"name", "active", "active_self", "tag", "layer", "components": [...], "children": [...]}, ...]
//   log     ["line", ...]
//   values  {"name": value, ...}  (registered process-wide values)
// Text that is not valid UTF-8 is written with replacement characters.

#include <string>

namespace engine {
class Runtime;
}

namespace engine::scenario {

std::string dump_prefs(Runtime& runtime);
std::string dump_tree(Runtime& runtime);
std::string dump_log(Runtime& runtime);
std::string dump_values(Runtime& runtime);

}  // namespace engine::scenario
