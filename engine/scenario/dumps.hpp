#pragma once
// JSON pictures of a running game for scripts and tools (one compact document each).
//   prefs   {"key": value, ...}
//   tree    [{"name", "active", "active_self", "tag", "layer", "position", "rotation", "scale",
//             "components": [...], "children": [...]}, ...]
//           position, rotation (Euler degrees) and scale are world values, as [x, y, z]; an
//           interface element's position is its pivot in canvas pixels (origin bottom left)
//   sounds  [{"clip", "source", "at", "one_shot", "volume", "muted", "playing"
//             [, "volume_now", "muted_now"]}, ...]: the clips started so far (the last 512),
//           oldest first; volume and muted as they started; the *_now fields while it plays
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
std::string dump_sounds(Runtime& runtime);
std::string dump_values(Runtime& runtime);

}  // namespace engine::scenario
