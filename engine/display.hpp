#pragma once
// The window as the player sets it up: full screen or a window of a chosen size, vsync and a
// frame cap. The game changes the settings (from its settings panel, and from the stored
// preferences at start); the window takes up a change on its next poll and reports back where
// it is and whether it has the focus. Headless there is no window, and nothing is applied.
//
//   VideoSettings v = display.settings();
//   v.fullscreen = true;
//   display.change(v);   // the window goes full screen on its next poll; on_change is told

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

struct VideoSettings {
    bool fullscreen = false;
    int width = 1280, height = 720;  // the window's size when it is not full screen
    bool vsync = false;
    int frame_cap = 60;  // frames per second at most; 0 for none
    bool operator==(const VideoSettings&) const = default;
};

struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowPlacement&) const = default;
};

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

class Display {
public:
    // The frame caps offered, none last.
    static constexpr std::array<int, 5> frame_caps{30, 60, 120, 144, 0};
    // The window sizes offered: those of the list that fit the desktop (all while it is unknown),
    // and at least the smallest.
    std::vector<WindowSize> window_sizes() const;

    const VideoSettings& settings() const { return settings_; }
    // Takes the settings (a window size is kept within 640 x 360 .. 7680 x 4320, an unknown
    // frame cap becomes 60); a change raises the generation and tells on_change.
    void change(const VideoSettings& settings);
    // Raised by every change, so the window knows what it has applied.
    std::uint64_t generation() const { return generation_; }

    // Where the window should open (from the last run), when known.
    std::optional<WindowPlacement> restore_placement;

    // --- reported by the window ---
    bool has_window() const { return has_window_; }
    void set_has_window(bool has) { has_window_ = has; }
    // The window's place and size on the desktop while it is not full screen.
    const std::optional<WindowPlacement>& placement() const { return placement_; }
    void report_placement(const WindowPlacement& placement);
    void set_desktop_size(WindowSize size) { desktop_ = size; }
    WindowSize desktop_size() const { return desktop_; }
    // The window has the keyboard focus (always, without a window).
    bool focused() const { return focused_; }
    void set_focused(bool focused) { focused_ = focused; }

    // Told after the settings changed or the window moved or was resized (the game stores them).
    std::function<void()> on_change;

private:
    VideoSettings settings_;
    std::uint64_t generation_ = 0;
    bool has_window_ = false;
    std::optional<WindowPlacement> placement_;
    WindowSize desktop_{};
    bool focused_ = true;
};

}  // namespace engine
