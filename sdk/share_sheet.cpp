/*
 * Keeps shares in one list for the whole process, in the order they were made, until reset()
 * empties it.
 */
#include "sdk/share_sheet.hpp"

#include "engine/runtime.hpp"
#include "engine/statics.hpp"

namespace sdk {

namespace {
const engine::StaticReset reset_share_sheet{[] { ShareSheet::instance().reset(); }};
}

ShareSheet& ShareSheet::instance() {
    static ShareSheet s;
    return s;
}

bool ShareSheet::share(ShareRequest request) {
    // Logged before the push, which moves the strings out of the request.
    if (engine::Runtime::exists()) engine::log().write("share: " + request.subject + " " + request.text + " " + request.url);
    shared_.push_back(std::move(request));
    return true;
}

}  // namespace sdk
