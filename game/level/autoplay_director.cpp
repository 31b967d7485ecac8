#include "game/level/autoplay_director.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/runtime.hpp"
#include "game/core/ObjectNames.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/core/preloadingscene.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/autoplay_bot.hpp"
#include "game/level/game_starter.hpp"
#include "game/level/level_commands.hpp"
#include "game/level/level_content.hpp"

namespace game {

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
    s.setf(std::ios::fixed);
    s.precision(1);
    s << "level " << r.level << " map " << r.map << (r.tutorial ? " (tutorial)" : "") << ": " << (r.won ? "won" : "lost")
      << ", " << r.kills << " kills, " << r.seconds << " s";
    return s.str();
}

std::string autoplay_director::summary() const {
    int won = 0, kills = 0;
    double seconds = 0;
    for (const Result& r : results) {
        won += r.won;
        kills += r.kills;
        seconds += r.seconds;
    }
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(1);
    s << "autoplay: " << results.size() << " levels, " << won << " won, " << int(results.size()) - won << " lost, " << kills
      << " kills, " << seconds << " s of play";
    return s.str();
}

void autoplay_director::start_next_level() {
    auto& prefs = engine::prefs();
    const int index = int(results.size());
    current_ = Result{};
    current_.tutorial = !prefs.has(keys::TutFirstLevel);
    // After the tutorial the maps take turns; each plays its next unlocked level.
    current_.map = current_.tutorial ? 0 : index % 4;
    // The map's next unlocked level, or the one after this run's wins there (so a run goes on
    // to harder levels also where nothing unlocks them).
    int won_here = 0;
    for (const Result& r : results) won_here += !r.tutorial && r.map == current_.map && r.won;
    current_.level = current_.tutorial ? 1 : std::max({1, prefs.get_int(keys::levels_unlocked_map(current_.map), 1), 1 + won_here});
    GameManager::level_no = current_.level;
    GameManager::MapSelected = current_.map;
    level_time_ = 0;
    if (auto tables = content::load_levels(engine::runtime().content_dir()); tables.value)
        level_time_ = current_.tutorial ? tables.value->tutorial.time : tables.value->at(current_.level).time;
    started_at_ = -1;
    engine::scenes().load(names::level_scene);
    state_ = State::loading;
}

void autoplay_director::level_ended(bool won) {
    if (state_ != State::playing) return;
    current_.won = won;
    current_.kills = GameManager::soldier_killed;
    current_.seconds = started_at_ < 0 ? 0 : engine::time().time() - started_at_;
    results.push_back(current_);
    if (print) print(line(current_));
    ended_at_ = engine::time().real_time();
    state_ = State::ended;
    autoplay(false);
}

void autoplay_director::update() {
    auto& rt = engine::runtime();
    switch (state_) {
    case State::waiting:
        if (auto* pre = rt.find_of_type<preloadingscene>(); pre && pre->dialog && pre->dialog->active_in_hierarchy())
            pre->yes_consent(1);
        if (rt.scenes().active_name() == names::main_menu_scene) start_next_level();
        break;
    case State::loading:
        if (rt.scenes().active_name() == names::level_scene && engine::find_with_tag(tags::Player)) {
            autoplay(true);
            state_ = State::playing;
        }
        break;
    case State::playing:
        if (started_at_ < 0)
            if (auto* s = rt.find_of_type<game_starter>(); s && s->once_called) started_at_ = engine::time().time();
        if (started_at_ >= 0 && level_time_ > 0 && engine::time().time() - started_at_ > level_time_)
            if (auto* gm = rt.find_of_type<GameManager>()) gm->game_lost_called();
        break;
    case State::ended:
        if (engine::time().real_time() - ended_at_ < pause_between_levels) break;
        if (int(results.size()) < levels_to_play) {
            start_next_level();
        } else {
            state_ = State::finished;
            if (print) print(summary());
            // The wall clock goes to the log, never into the printed result, so that two runs
            // with one seed print the same bytes on any machine.
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start_).count();
            char took[64];
            std::snprintf(took, sizeof took, "autoplay: played in %.2f s of real time", wall);
            engine::log().write(took);
            engine::app().quit();
        }
        break;
    case State::finished:
        break;
    }
}

}  // namespace game
