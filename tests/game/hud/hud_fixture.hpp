/*
 * Assembles a level interface in code and lets a test watch what it does. A test stores its
 * preferences, calls build(), steps frames, and then reads the outcome through shown(), text() and
 * the listeners. The listeners turn named calls into strings, so sounds, advert requests and scene
 * loads can be checked without playing or loading anything. The fixture's pointers are null until
 * build() fills them, and the objects behind them belong to the runtime. seed_for_rate() works
 * apart from the fixture and makes a random draw predictable.
 */
#pragma once
// A small level interface: the level controller and InGameGUI on one object, every panel,
// canvas, text and image it names, a main camera that records the sounds asked of it and an
// advert object that records the interstitials asked of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/MakeCrossHairRed.hpp"
#include "game/level/game_starter.hpp"

namespace hud_test {

using namespace engine;

// Records the named messages that reach its object (main camera sounds, advert requests).
struct Listener : Component {
    // Calls in order of arrival: the operation's name, followed by a space and the argument where
    // there is one, as in "ShowInterstitial 1".
    std::vector<std::string> heard;
    void Click() { heard.push_back("Click"); }
    void play_click_sound() { heard.push_back("play_click_sound"); }
    void play_request_air_strike() { heard.push_back("play_request_air_strike"); }
    void ShowInterstitial(int placement) { heard.push_back("ShowInterstitial " + std::to_string(placement)); }
    void buy_remove_ads() { heard.push_back("buy_remove_ads"); }
    // A null panel is recorded as "none", so that call can be checked too.
    void set_prev_panel(GameObject* panel) { heard.push_back("set_prev_panel " + (panel ? panel->name() : "none")); }
    void start_loading(std::string scene) { heard.push_back("start_loading " + scene); }
    void start_loading_loaded() { heard.push_back("start_loading_loaded"); }
    // Matches whole entries, argument included: asking for "ShowInterstitial" does not count
    // "ShowInterstitial 1".
    int count(const std::string& what) const { return int(std::count(heard.begin(), heard.end(), what)); }
    const OpTable& operations() const override {
        // The keys are the names callers send, so they must stay in step with them. One type
        // serves the camera, the adverts, the store panel and the loader, hence the mix of
        // operations.
        static const OpTable t{{"Click", &Listener::Click},
                               {"play_click_sound", &Listener::play_click_sound},
                               {"play_request_air_strike", &Listener::play_request_air_strike},
                               {"ShowInterstitial", &Listener::ShowInterstitial},
                               {"buy_remove_ads", &Listener::buy_remove_ads},
                               {"set_prev_panel", &Listener::set_prev_panel},
                               {"start_loading", &Listener::start_loading},
                               {"start_loading_loaded", &Listener::start_loading_loaded}};
        return t;
    }
};

struct HudFixture : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject* gm_object = nullptr;
    game::GameManager* gm = nullptr;
    game::InGameGUI* gui = nullptr;
    game::MakeCrossHairRed* crosshair = nullptr;
    Listener* camera = nullptr;
    Listener* ads = nullptr;  // only with_ads()
    // Sits on the loading panel, which starts hidden, and records which scene was asked for.
    Listener* loading = nullptr;
    // The level starter, on an object kept inactive: only its start flag is read here.
    game::game_starter* starter = nullptr;

    // Builds the interface (with START pressed unless `started` is false); call after setting
    // the preferences the creation reads.
    void build(bool with_ads = true, std::vector<Clip> good_job = {std::make_shared<AudioClip>("good_job", 1.0f)},
               bool started = true) {
        // Stays open until build() returns, so it covers both the adding of the components and the
        // filling in of their references.
        Runtime::Construction scope(rt);
        GameObject& starter_object = create_object("game_starter");
        starter_object.set_active(false);
        starter = &starter_object.add<game::game_starter>();
        starter->once_called = started;
        GameObject& cam = create_object("MainCamera");
        cam.set_tag("MainCamera");
        camera = &cam.add<Listener>();
        // Without adverts no object carries the tag and `ads` stays null, so a test built that way
        // must not read it.
        if (with_ads) {
            GameObject& a = create_object("ads_obj");
            a.set_tag("ads_obj");
            ads = &a.add<Listener>();
        }
        crosshair = &create_object("FpsPlayer").add<game::MakeCrossHairRed>();
        GameObject& canvas = make_canvas("panels");
        gm_object = &create_object("GameManager");
        gm = &gm_object->add<game::GameManager>();
        gm_object->add<AudioSource>();
        gui = &gm_object->add<game::InGameGUI>();
        gui->AutoSHootScript = crosshair;
        gui->StarterScript = starter;
        // The list was taken by value, so it can be moved. Passing an empty one gives an interface
        // with no vocals.
        gui->GoodJobVocals = std::move(good_job);
        gui->OnAutoShootSprite = Sprite("on");
        gui->OffAutoShootSprite = Sprite("off");
        // Makes a panel under the shared canvas, sets whether it starts active and returns a
        // reference ready to be stored in a field of the interface.
        auto panel = [&](const char* name, bool shown) {
            GameObject& p = make_panel(name, canvas, {0, 0}, {100, 100});
            p.set_active(shown);
            return Ref<GameObject>(&p);
        };
        gui->ingame_penel = panel("ingame_penel", true);
        gui->GamePlayCanvas = panel("GamePlayCanvas", true);
        gui->GamePLayUiCanvas = panel("GamePLayUiCanvas", true);
        gui->Weapons = panel("Weapons", true);
        // Pairs the address of each field with its object name, so one loop fills them all, hidden
        // at first. The first entry spells out std::pair because the list's type is deduced from
        // it; the bare braces after it could not supply one.
        for (auto [field, name] : {std::pair{&gui->pause_panel, "pause_panel"}, {&gui->level_success_panel, "level_success_panel"},
                                   {&gui->level_fail_panel, "level_fail_panel"}, {&gui->store_panel, "store_panel"},
                                   {&gui->reward_panel, "reward_panel"}, {&gui->not_enough_panel, "not_enough_panel"},
                                   {&gui->rate_us_panel, "rate_us_panel"}, {&gui->want_to_rate, "want_to_rate"},
                                   {&gui->share_us_panel, "share_us_panel"}, {&gui->share_added_coins, "share_added_coins"},
                                   {&gui->doubled_panel, "doubled_panel"}, {&gui->scrath_panel, "scrath_panel"}})
            *field = panel(name, false);
        // Not kept in a field: a test reaches this listener through gui->store_panel.
        gui->store_panel->add<Listener>();
        gui->loading_obj = panel("loading_obj", false);
        loading = &gui->loading_obj->add<Listener>();
        // The texts start empty, so whatever a test reads from them later was written after they
        // were made.
        for (auto [field, name] : {std::pair{&gui->health_value_count, "health_value_count"},
                                   {&gui->enemies_killed_count, "enemies_killed_count"},
                                   {&gui->head_shot_count_text, "head_shot_count_text"}, {&gui->air_strike_count, "air_strike_count"},
                                   {&gui->medi_kit_count, "medi_kit_count"}, {&gui->time_remain_text, "time_remain_text"},
                                   {&gui->double_coins_text, "double_coins_text"}, {&gui->game_end_total_coins, "game_end_total_coins"},
                                   {&gui->game_end_enimies_killed_count, "game_end_enimies_killed_count"}})
            *field = make_text(name, canvas, {0, 0}, {100, 40}, "");
        gui->health_image = make_image("health_image", canvas, {0, 0}, {100, 20});
        gui->AutoShootImage = make_image("AutoShootImage", canvas, {0, 0}, {40, 40});
    }
    void frame() { rt.frame(1.0 / 60); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Runs frames of real time (the results sequence waits in real time).
    void run_seconds(double s) {
        // Measured in real time, so a paused game does not keep the loop from ending. The small
        // margin absorbs rounding in the summed frame times: half a second is 30 frames, not 31.
        const double until = rt.time().real_time() + s;
        while (rt.time().real_time() < until - 1e-9) frame();
    }
    // Looks at the object's own flag and not at its parents, so a panel under a hidden parent can
    // still count as shown. An unset reference counts as hidden.
    bool shown(const Ref<GameObject>& o) const { return o && o->active_self(); }
    std::string text(const Ref<Text>& t) const { return t ? t->text : "<none>"; }
};

// A seed whose first draw from 20..24 is `r`, so a test can fix the coin rate.
inline std::uint64_t seed_for_rate(int r) {
    for (std::uint64_t s = 1; s < 10000; ++s) {
        // A new generator for each seed, so the draw tested is its first. The upper bound is
        // exclusive, which is why 25 yields 20 to 24.
        Random probe(s);
        if (probe.range(20, 25) == r) return s;
    }
    // Reached when no seed from 1 to 9999 fits, as for a rate outside 20 to 24. Zero is never a
    // match, because the search starts at 1.
    return 0;
}

}  // namespace hud_test
