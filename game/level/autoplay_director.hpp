#pragma once
// Plays a number of levels on its own (waveshooter --headless --autoplay N) the way a player
// would: through the screens' buttons, tapped at their place on the screen, so a button that
// something covers cannot be pressed. From the main menu: PLAY, the newest open map, the newest
// open level of it, START; the autoplay bot fights the level; then the results' NEXT LEVEL (TRY
// AGAIN after a loss), which brings back the map's level selection. Once a map's last level is
// won it goes back to the map selection, where the next map is open. It answers the consent
// question, waits out and closes the adverts, and declines the prompts (rating, sharing).
//
// It prints one line per level (map, level, result, kills, coins after the results) and a line
// of totals. A screen it cannot get past in 60 s is reported in the log and ends the run.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {
class Button;
class Input;
}  // namespace engine

namespace game {

class GameManager;
class InGameGUI;
class autoplay_bot;

class autoplay_director : public engine::Component {
public:
    struct Result {
        int level = 0, map = 0;
        bool tutorial = false;
        bool won = false;
        int kills = 0;
        int coins = 0;       // the balance after the results
        double seconds = 0;  // game time from the start button to the end
    };

    int levels_to_play = 1;
    // Frames between two looks at the screen outside play (a player's pace, and cheap).
    int look_interval = 6;
    std::function<void(const std::string&)> print;
    // Totals of the levels played so far: a run of 10,000 levels keeps no list of them.
    struct Totals {
        int played = 0, won = 0, kills = 0;
        double seconds = 0;
    } totals;
    Result last;  // the level played last

    bool finished() const { return state_ == State::finished || state_ == State::stuck; }
    // It gave up on a screen it could not get past (the log says which).
    bool stuck() const { return state_ == State::stuck; }
    // Creates the director on an object that survives scene loads.
    static autoplay_director& begin(int levels, std::function<void(const std::string&)> print);
    // The line printed for one level, and the totals.
    static std::string line(const Result& r);
    std::string summary() const;

    // The tap chosen in the last frame, fed to the input before the next one (the loop that runs
    // the frames calls it, as a window feeds its events).
    void feed_input(engine::Input& input);

    void update() override;
    void on_destroy() override;

private:
    enum class State { playing, finished, stuck };
    void level_ended(bool won);
    void look();
    void look_at_level();
    void look_at_menu();
    bool dismiss_prompts();
    bool tap(engine::Button& button);
    void record_result();
    void finish();
    void give_up(const std::string& why);

    State state_ = State::playing;
    std::vector<engine::Button*> buttons_;  // what could be pressed at this look
    std::optional<engine::Vec2> tap_;  // screen point of the tap to feed
    bool finger_down_ = false;
    int wait_ = 0;                     // frames until the next look
    int idle_frames_ = 0;              // frames outside play with no progress
    // The level in progress: its controller and interface, and what it was started as.
    engine::Ref<GameManager> manager_;
    engine::Ref<InGameGUI> gui_;
    engine::Ref<autoplay_bot> bot_;
    Result current_;
    bool recorded_ = false;
    double started_at_ = -1;
    double ended_at_ = -1;
    // The map whose last level was just won: its level selection leads back to the maps.
    int finished_map_ = -1;
    // The button about to be pressed and where it was at the last look (a scrolling row must
    // come to rest first).
    engine::Ref<engine::GameObject> target_;
    engine::Vec2 target_at_{0};
    int coins_at_start_ = 0;
    bool coins_known_ = false;
    std::chrono::steady_clock::time_point wall_start_ = std::chrono::steady_clock::now();
};

}  // namespace game
