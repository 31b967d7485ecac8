#pragma once
// Plays a number of levels on its own (waveshooter --headless --autoplay N): answers the consent
// dialog, starts each level by setting the level state and loading "1", puts the bot on the
// player, and prints one line per level and a closing summary. The first level on a fresh data
// folder is the tutorial; then map m = i % 4 plays its next unlocked level ("levels_unlocked" + m),
// or the level after the ones this run has won there, whichever is higher.
// A level that outlasts its time in content/levels.json is lost by time, as the timer would.
// When the last level is done it asks the application to quit.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"

namespace game {

class autoplay_director : public engine::Component {
public:
    struct Result {
        int level = 0, map = 0;
        bool tutorial = false;
        bool won = false;
        int kills = 0;
        double seconds = 0;  // game time from the start button to the end
    };

    int levels_to_play = 1;
    // Real seconds between a level's end and the next start (the results run meanwhile).
    double pause_between_levels = 3;
    std::function<void(const std::string&)> print;
    std::vector<Result> results;

    bool finished() const { return state_ == State::finished; }
    // Creates the director on an object that survives scene loads.
    static autoplay_director& begin(int levels, std::function<void(const std::string&)> print);
    // The line printed for one level, and the summary.
    static std::string line(const Result& r);
    std::string summary() const;

    void update() override;
    void on_destroy() override;

private:
    enum class State { waiting, loading, playing, ended, finished };
    void start_next_level();
    void level_ended(bool won);
    State state_ = State::waiting;
    Result current_;
    double started_at_ = -1;
    double ended_at_ = 0;
    float level_time_ = 0;
    std::chrono::steady_clock::time_point wall_start_ = std::chrono::steady_clock::now();
};

}  // namespace game
