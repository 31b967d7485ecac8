/*
 * Plays the first registered scene for a fixed number of frames and prints scene changes and new
 * log lines as it goes. After each frame, report compares the active scene and the log's running
 * count with what it last saw and prints the difference. The log's echo is off meanwhile and is
 * put back at the end.
 */
#include "engine/scenario/preview.hpp"

#include <cstdio>
#include <exception>
#include <ostream>
#include <string>

#include "engine/runtime.hpp"

namespace engine::scenario {

int run_preview(Runtime& rt, double seconds, std::ostream& out) {
    auto& scenes = rt.scenes();
    if (scenes.first().empty()) {
        out << "no scene is registered in this build; nothing to play\n";
        return 0;
    }
    char header[64];
    std::snprintf(header, sizeof header, "%g s", seconds);
    out << "playing the start-up scene " << scenes.first() << " headless for " << header << "\n";
    // Log lines are printed here, with their times, instead of echoed as they come.
    bool echo = rt.log().echo();
    rt.log().set_echo(false);
    std::uint64_t lines_seen = rt.log().written();
    std::string scene_seen;
    char stamp[32];
    auto report = [&] {
        std::snprintf(stamp, sizeof stamp, "[%7.2f s] ", rt.time().real_time());
        if (scenes.active_name() != scene_seen) {
            scene_seen = scenes.active_name();
            out << stamp << "scene " << scene_seen << "\n";
        }
        const auto& lines = rt.log().lines();
        const std::uint64_t first_kept = rt.log().written() - lines.size();
        for (; lines_seen < rt.log().written(); ++lines_seen)
            if (lines_seen >= first_kept) out << stamp << lines[std::size_t(lines_seen - first_kept)] << "\n";
    };
    scenes.load(scenes.first());
    const auto frames = static_cast<long long>(seconds * 60 + 0.5);
    long long run = 0;
    int code = 0;
    try {
        for (; run < frames && !rt.app().quit_requested(); ++run) {
            rt.frame(1.0 / 60);
            report();
        }
    } catch (const std::exception& e) {
        // The frame that threw did not reach the report in the loop, so its log lines are printed
        // here, ahead of the exception's message.
        report();
        out << "the game stopped with an exception: " << e.what() << "\n";
        code = 1;
    }
    if (rt.app().quit_requested()) out << "the game asked to quit\n";
    std::snprintf(stamp, sizeof stamp, "%.2f", double(run) / 60);
    out << "played " << run << " frames (" << stamp << " s) headless\n";
    out.flush();
    rt.log().set_echo(echo);
    return code;
}

}  // namespace engine::scenario
