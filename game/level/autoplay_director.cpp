#include "game/level/autoplay_director.hpp"

#include <cstdio>
#include <sstream>

#include <glm/geometric.hpp>

#include "engine/anim/animator.hpp"
#include "engine/input.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/buttons.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/ObjectNames.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/core/level_progress.hpp"
#include "game/frontend/LevelUnlockedHandler.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/autoplay_bot.hpp"
#include "game/level/game_starter.hpp"
#include "sdk/advert_screen.hpp"

namespace game {

namespace {

constexpr int director_patience_frames = 60 * 60;  // a minute on one screen outside play

// A player can press the button: it clicks, and nothing covers its centre.
bool director_reachable(const engine::Button& b) {
    if (!b.can_click() || b.game_object().pending_destroy()) return false;
    const auto* rect = b.game_object().get<engine::RectTransform>();
    if (!rect) return false;
    engine::GameObject* hit = engine::runtime().ui_events().hit_test(rect->canvas_center());
    return hit && (hit == &b.game_object() || hit->transform().is_child_of(b.game_object()));
}

// The first reachable button among `buttons` bound to `operation` (with `argument`, if given).
engine::Button* director_find(const std::vector<engine::Button*>& buttons, std::string_view operation,
                              const engine::Value* argument = nullptr) {
    for (engine::Button* b : buttons)
        if (engine::is_bound_to(*b, operation, argument) && director_reachable(*b)) return b;
    return nullptr;
}

// What a look at the screen found to press, for the log of a run that got stuck.
std::string director_clickable_list(const std::vector<engine::Button*>& buttons) {
    std::string out;
    for (engine::Button* b : buttons) {
        if (!director_reachable(*b)) continue;
        if (!out.empty()) out += ", ";
        out += b->game_object().name();
        if (out.size() > 400) return out + ", ...";
    }
    return out.empty() ? "none" : out;
}

}  // namespace

autoplay_director& autoplay_director::begin(int levels, std::function<void(const std::string&)> print) {
    engine::GameObject& o = engine::create_object("autoplay_director");
    engine::runtime().dont_destroy_on_load(o);
    auto& d = o.add<autoplay_director>();
    d.levels_to_play = levels < 0 ? 0 : levels;
    d.print = print ? std::move(print) : [](const std::string& s) { std::printf("%s\n", s.c_str()); };
    engine::Ref<autoplay_director> self(&d);
    GameManager::level_end_observer = [self](bool won) {
        if (auto* dir = self.get()) dir->level_ended(won);
    };
    if (d.levels_to_play == 0) d.state_ = State::finished;
    return d;
}

void autoplay_director::on_destroy() { GameManager::level_end_observer = nullptr; }

std::string autoplay_director::line(const Result& r) {
    std::ostringstream s;
    s << "map " << r.map << " level " << r.level << (r.tutorial ? " (tutorial)" : "") << ": " << (r.won ? "won" : "lost")
      << ", " << r.kills << " kills, " << r.coins << " coins";
    return s.str();
}

std::string autoplay_director::summary() const {
    const int won = totals.won, kills = totals.kills;
    const double seconds = totals.seconds;
    int finished_maps = 0;
    for (int m = 0; m < level_progress::maps; ++m) finished_maps += level_progress::map_finished(m);
    const int coins = engine::prefs().get_int(keys::total_coins);
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(1);
    s << "autoplay: " << totals.played << " levels, " << won << " won, " << totals.played - won << " lost, " << kills
      << " kills, " << (coins_known_ ? coins - coins_at_start_ : 0) << " coins earned, " << coins << " coins, "
      << finished_maps << " of " << level_progress::maps << " maps finished, " << seconds << " s of play";
    return s.str();
}

void autoplay_director::feed_input(engine::Input& input) {
    // A finger on the touch screen: down in one frame, up in the next, where the button clicks.
    // (A touch leaves no mouse behind to hover over the interface.)
    if (!tap_) return;
    if (!finger_down_) {
        input.set_touches({engine::Touch{0, engine::TouchPhase::began, *tap_, engine::Vec2(0)}});
        finger_down_ = true;
        return;
    }
    input.set_touches({engine::Touch{0, engine::TouchPhase::ended, *tap_, engine::Vec2(0)}});
    finger_down_ = false;
    tap_.reset();
}

bool autoplay_director::tap(engine::Button& button) {
    auto point = engine::screen_point_of(button.game_object());
    if (!point) return false;
    tap_ = *point;
    wait_ = look_interval;
    idle_frames_ = 0;
    return true;
}

void autoplay_director::level_ended(bool won) {
    if (recorded_ || ended_at_ >= 0) return;
    current_.won = won;
    current_.kills = GameManager::soldier_killed;
    ended_at_ = engine::time().time();
    current_.seconds = started_at_ < 0 ? 0 : ended_at_ - started_at_;
}

void autoplay_director::record_result() {
    if (InGameGUI* gui = gui_.get()) current_.won = gui->game_status;
    current_.coins = engine::prefs().get_int(keys::total_coins);
    recorded_ = true;
    last = current_;
    ++totals.played;
    totals.won += current_.won;
    totals.kills += current_.kills;
    totals.seconds += current_.seconds;
    if (print) print(line(current_));
    // The last level of a map won: its level selection leads back to the maps.
    finished_map_ = current_.won && current_.level >= level_progress::levels_per_map ? current_.map : -1;
    if (totals.played >= levels_to_play) finish();
}

void autoplay_director::finish() {
    state_ = State::finished;
    if (print) print(summary());
    // The wall clock goes to the log, never into the printed result, so that two runs with one
    // seed print the same bytes on any machine.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start_).count();
    char took[64];
    std::snprintf(took, sizeof took, "autoplay: played in %.2f s of real time", wall);
    engine::log().write(took);
    engine::app().quit();
}

void autoplay_director::give_up(const std::string& why) {
    buttons_ = engine::clickable_buttons();
    engine::log().error("autoplay: " + why + " (buttons a player could press: " + director_clickable_list(buttons_) + ")");
    state_ = State::stuck;
    engine::app().quit();
}

void autoplay_director::update() {
    if (finished()) return;
    // The balance the run starts from, once the start-up has written the first-run coins.
    if (!coins_known_ && engine::runtime().scenes().active_name() == names::main_menu_scene) {
        coins_at_start_ = engine::prefs().get_int(keys::total_coins);
        coins_known_ = true;
    }
    // In play the bot has the controls; the director only keeps the time.
    if (InGameGUI* gui = gui_.get(); gui && gui->in_play() && engine::runtime().scenes().active_name() == names::level_scene) {
        if (started_at_ < 0) started_at_ = engine::time().time();
        idle_frames_ = 0;
        return;
    }
    if (++idle_frames_ > director_patience_frames) {
        give_up("no way on from scene \"" + engine::runtime().scenes().active_name() + "\" in " +
                std::to_string(director_patience_frames / 60) + " s");
        return;
    }
    if (tap_ || --wait_ > 0) return;
    wait_ = look_interval;
    look();
}

void autoplay_director::look() {
    // A full-screen advert: watched to its end, then closed.
    auto& screen = sdk::AdvertScreen::instance();
    if (screen.showing()) {
        if (screen.remaining() <= 0) {
            screen.close();
            idle_frames_ = 0;
        }
        return;
    }
    // One look at what can be pressed; each step below picks from it.
    buttons_ = engine::clickable_buttons();
    if (dismiss_prompts()) return;
    const std::string scene = engine::runtime().scenes().active_name();
    if (scene == names::level_scene) look_at_level();
    else if (scene == names::main_menu_scene) look_at_menu();
}

bool autoplay_director::dismiss_prompts() {
    static const engine::Value agree(1);
    static const engine::Value no(0);
    // The consent question, the publisher's advert once its countdown is over, and the level's
    // prompts, each with its "no" or its close button.
    if (engine::Button* b = director_find(buttons_, "yes_consent", &agree)) return tap(*b);
    if (engine::Button* b = director_find(buttons_, "UI_Close_btn")) return tap(*b);
    if (engine::runtime().scenes().active_name() != names::level_scene) return false;
    if (engine::Button* b = director_find(buttons_, "yes_or_no", &no)) return tap(*b);
    for (const char* close : {"close_ingame_pressed", "share_close_btn", "ok_pressed_doubled", "ok_pressed_share_added_coins"})
        if (engine::Button* b = director_find(buttons_, close)) return tap(*b);
    return false;
}

void autoplay_director::look_at_level() {
    auto& rt = engine::runtime();
    // A new level scene (the first one, or one restarted): a new attempt.
    GameManager* manager = manager_ ? manager_.get() : rt.find_of_type<GameManager>();
    if (manager && manager != manager_.get()) {
        manager_ = manager;
        gui_ = manager->game_object().get<InGameGUI>();
        bot_.reset();
        current_ = Result{};
        current_.map = GameManager::MapSelected;
        current_.level = GameManager::level_no;
        current_.tutorial = !rt.prefs().has(keys::TutFirstLevel);
        recorded_ = false;
        started_at_ = ended_at_ = -1;
    }
    if (!manager_) return;
    if (!bot_)
        if (engine::GameObject* player = engine::find_with_tag(tags::Player)) {
            auto* bot = player->get<autoplay_bot>();
            if (!bot) bot = &player->add<autoplay_bot>();
            bot->presses_start = false;
            bot_ = bot;
        }
    if (engine::Button* b = director_find(buttons_, "start_the_game")) {
        tap(*b);
        return;
    }
    // The results: what the level brought, then on to the next one (or the same once more).
    InGameGUI* gui = gui_.get();
    if (!gui || !gui->is_game_ended) return;
    engine::Button* next = director_find(buttons_, "next_button_pressed");
    engine::Button* again = next ? nullptr : director_find(buttons_, "restart_btn_pressed");
    if (!next && !again) return;
    if (!recorded_) {
        record_result();
        if (finished()) return;
    }
    tap(next ? *next : *again);
}

void autoplay_director::look_at_menu() {
    // The level selection of a map. Its newest level is the one that pulses; a row with nothing
    // locked and nothing pulsing is a finished map (before the first level press nothing pulses
    // yet: then the newest is the highest open level).
    engine::Button* newest = nullptr;
    engine::Button* highest = nullptr;
    int highest_level = 0;
    bool any_locked = false;
    for (engine::Button* b : buttons_) {
        if (!engine::is_bound_to(*b, "LevelButtonPressed")) continue;
        auto* handler = b->game_object().get<LevelUnlockedHandler>();
        if (!handler) continue;
        if (handler->MyLevel > highest_level) {
            highest_level = handler->MyLevel;
            highest = b;
        }
        if (auto* pulse = b->game_object().get<engine::Animator>(); pulse && pulse->enabled()) newest = b;
    }
    if (highest) {
        for (engine::Button* b : buttons_)
            any_locked = any_locked || (engine::is_bound_to(*b, "LockButtonPressed") &&
                                        b->game_object().name().starts_with("LockButtonPressed"));
        const bool finished_row = !newest && !any_locked;
        if (finished_row && GameManager::MapSelected == finished_map_) {
            if (engine::Button* back = director_find(buttons_, "back_of_level_selection_pressed")) {
                finished_map_ = -1;
                tap(*back);
            }
            return;
        }
        if (!newest && any_locked) newest = highest;
        if (!newest) {
            // Every level won: any level in view is a replay; the highest of them.
            for (engine::Button* b : buttons_)
                if (engine::is_bound_to(*b, "LevelButtonPressed") && director_reachable(*b)) newest = b;
            if (!newest) return;
        }
        // The row scrolls the newest level into view: it is pressed once it is there and still.
        const engine::Vec2 at = newest->game_object().get<engine::RectTransform>()->canvas_center();
        const bool still = target_ == &newest->game_object() && glm::distance(at, target_at_) < 0.5f;
        target_ = &newest->game_object();
        target_at_ = at;
        if (still && director_reachable(*newest)) tap(*newest);
        return;
    }
    // The map selection: the newest open map.
    for (int m = level_progress::maps - 1; m >= 0; --m) {
        const engine::Value map(m);
        if (engine::Button* b = director_find(buttons_, "MapSelected", &map)) {
            tap(*b);
            return;
        }
    }
    if (engine::Button* b = director_find(buttons_, "play_btn_presssed")) tap(*b);
}

}  // namespace game
