#pragma once
// Application services: build and platform facts, links, quitting, screen settings.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Platform { linux_player, windows_player, osx_player, android, iphone, editor };
enum class Reachability { not_reachable, via_carrier, via_local_area };
enum class ScreenOrientation { auto_rotation, portrait, landscape_left, landscape_right };

class Application {
public:
    bool debug_build() const { return debug_build_; }
    void set_debug_build(bool debug) { debug_build_ = debug; }
    Platform platform() const { return platform_; }
    void set_platform(Platform p) { platform_ = p; }
    const char* platform_name() const;
    Reachability internet_reachability() const { return reachability_; }
    bool internet_reachable() const { return reachability_ != Reachability::not_reachable; }
    void set_internet_reachability(Reachability r) { reachability_ = r; }
    const std::string& identifier() const { return identifier_; }
    void set_identifier(std::string id) { identifier_ = std::move(id); }

    // Opens a link in the system browser, started directly (never through a shell). Every link
    // is recorded; with open_links false (headless) it is only recorded. Only web links
    // (http, https) reach the browser: links can come from downloaded lists.
    void open_url(std::string_view url);
    static bool is_web_link(std::string_view url);
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }
    void set_open_links(bool open) { open_links_ = open; }

    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    int target_frame_rate() const { return target_frame_rate_; }
    void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }
    bool never_sleep() const { return never_sleep_; }
    void set_never_sleep(bool never) { never_sleep_ = never; }
    ScreenOrientation orientation() const { return orientation_; }
    void set_orientation(ScreenOrientation o) { orientation_ = o; }

private:
    bool debug_build_ = false;
    Platform platform_ = Platform::linux_player;
    Reachability reachability_ = Reachability::via_local_area;
    std::string identifier_ = "com.trenvask.waveshooter";
    std::vector<std::string> opened_urls_;
    std::vector<int> openers_;  // browser launchers not yet reaped
    bool open_links_ = false;
    bool quit_requested_ = false;
    int target_frame_rate_ = 60;
    bool never_sleep_ = false;
    ScreenOrientation orientation_ = ScreenOrientation::landscape_left;
};

}  // namespace engine
