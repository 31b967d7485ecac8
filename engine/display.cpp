/*
 * Holds the wanted video settings and the reported window placement, and calls on_change only when
 * a stored value really differs.
 */
#include "engine/display.hpp"

#include <algorithm>

namespace engine {

namespace {
constexpr std::array<WindowSize, 6> display_sizes{{{1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}}};
}  // namespace

std::vector<WindowSize> Display::window_sizes() const {
    std::vector<WindowSize> out;
    // A 1600 x 900 desktop is offered the first three sizes; both dimensions must fit.
    for (const WindowSize& s : display_sizes)
        if (desktop_.width <= 0 || (s.width <= desktop_.width && s.height <= desktop_.height)) out.push_back(s);
    if (out.empty()) out.push_back(display_sizes.front());
    return out;
}

void Display::change(const VideoSettings& wanted) {
    VideoSettings v = wanted;
    v.width = std::clamp(v.width, 640, 7680);
    v.height = std::clamp(v.height, 360, 4320);
    if (std::find(frame_caps.begin(), frame_caps.end(), v.frame_cap) == frame_caps.end()) v.frame_cap = 60;
    // Compared after the corrections, so a request that clamps to the current settings changes
    // nothing.
    if (v == settings_) return;
    settings_ = v;
    // Raised before the callback, so a listener sees the new settings and generation together.
    ++generation_;
    if (on_change) on_change();
}

void Display::report_placement(const WindowPlacement& placement) {
    if (placement_ && *placement_ == placement) return;
    placement_ = placement;
    if (on_change) on_change();
}

}  // namespace engine
