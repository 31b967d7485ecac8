/*
 * Collects reset callbacks and runs them in the order they were registered.
 */
#include "engine/statics.hpp"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& resets() {
    // Built on first use, so registrars in different files can run in any order during static
    // initialisation.
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

StaticReset::StaticReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void reset_statics() {
    for (auto& r : resets()) r();
}

}  // namespace engine
