// The game's scenes as built: the start-up scene's loading bar and hand-over to the menu, the
// level scene's objects, and bad content refused when "1" is built.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/anim/animator.hpp"
#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_controller.hpp"
#include "game/core/GameManager1.hpp"
#include "game/core/check.hpp"
#include "game/core/preloadingscene.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/level/MakeCrossHairRed.hpp"
#include "game/level/store_item_controller.hpp"
#include "game/level/EnemyWaveSystem.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/game_starter.hpp"
#include "game/localization/Language_Changer_Manager.hpp"
#include "game/localization/TextKeys.hpp"
#include "game/register_game.hpp"
#include "game/services/cross_promo.hpp"
#include "sdk/rtl_shaper.hpp"
#include "tests/game/localization/label_check.hpp"

namespace {

using namespace engine;

// The fixture holds one Runtime, which starts out empty and is dropped with the fixture after each
// test. A test calls launch(), stores preferences and sets the game's static values, asks for a
// scene and then steps frames. That order matters because a scene takes up those values as it is
// built. Statics such as GameManager::level_no live outside the Runtime and outlast it, so a test
// sets the ones it depends on.
struct Scenes : ::testing::Test {
    std::unique_ptr<Runtime> rt;
    // The assignment builds the new Runtime before the old one is destroyed. A test that launches
    // more than once therefore resets rt first, so that two do not exist side by side. The default
    // config only silences the log's echo; tests can still search the log itself.
    void launch(RuntimeConfig cfg = {.log_echo = false}) {
        rt = std::make_unique<Runtime>(cfg);
        game::install_game(*rt);
    }
    // A fixed step lets tests turn frame counts into seconds: 60 calls make one second of game
    // time at time scale 1.
    void frame() { rt->frame(1.0 / 60); }
    // Gives null when no object matches, so tests for presence compare the result with nullptr
    // before using it.
    GameObject* at(std::string_view path) { return rt->find_path(path); }
};

TEST_F(Scenes, LoadingBarCountsToOneHundredAndSwitchesInTheFirstFrameAfterFiveSeconds) {
    launch();
    rt->prefs().set_int("PlayerConsent", 1);  // a later launch: the bar runs at once
    rt->scenes().load(rt->scenes().first());
    frame();
    ASSERT_EQ(rt->scenes().active_name(), "startup");
    auto* label = at("*/PercentageText")->get<Text>();
    auto* bar = at("*/buttonToLoad")->get<Image>();
    // Summed from the same float steps in the same order as the bar's. The percentage is cut to a
    // whole number, so even a tiny rounding difference could otherwise shift it by one.
    float elapsed = 0;  // the bar's own sum of frame times
    int last = -1;
    // 400 frames are about 6.7 s, enough to pass the 5 s mark. If the switch does not come, the
    // loop ends and the check for "main_menu" below fails.
    for (int f = 0; f < 400; ++f) {
        frame();
        // The sum before this frame is kept to show that the switch was not a frame late: the old
        // sum must still be within 5 s while the new one is beyond it.
        const float before = elapsed;
        elapsed += rt->time().delta_time();
        // Tested before the label and bar are read, because both belong to the start-up scene and
        // their pointers must not be used once it has been replaced.
        if (rt->scenes().active_name() != "startup") {
            // The switch comes in the first frame in which more than 5 s have passed.
            EXPECT_GT(elapsed, 5.0f);
            EXPECT_LE(before, 5.0f);
            break;
        }
        ASSERT_EQ(bar->type, ImageType::filled);
        const std::string& t = label->text;
        ASSERT_EQ(t.back(), '%');
        // Drops the percent sign, so "42%" is read as 42.
        int shown = std::stoi(t.substr(0, t.size() - 1));
        // The share is cut, not rounded: 2.5 s gives 50, and 4.99 s gives 99.8 and so 99.
        EXPECT_EQ(shown, int(std::min(elapsed / 5.0f, 1.0f) * 100)) << "at " << elapsed << " s";
        EXPECT_NEAR(bar->fill_amount(), std::min(elapsed / 5.0f, 1.0f), 1e-6f);
        EXPECT_GE(shown, last);
        EXPECT_LE(shown, 100);
        last = shown;
    }
    // The label does not get to show 100: at 4.983 s the share is 99.67, cut to 99, and the next
    // step or so brings the switch.
    EXPECT_EQ(last, 99);
    EXPECT_EQ(rt->scenes().active_name(), "main_menu");
    ASSERT_NE(rt->main_camera(), nullptr);
    ASSERT_NE(rt->find_with_tag("ads_obj"), nullptr);  // it came along
}

// The hook check::custom_ins_started stands in for the ad service, so the test decides whether an
// interstitial counts as showing.
TEST_F(Scenes, CheckSwitchesTheLogoAnimatorBackOnUnlessAnInterstitialShows) {
    launch();
    rt->scenes().load(rt->scenes().first());
    frame();
    frame();
    auto* anim = at("*/logo")->get<Animator>();
    bool interstitial = true;
    game::check::custom_ins_started = [&] { return interstitial; };
    // Switched off by hand once. The first frame must leave it off while the hook answers true;
    // the second must switch it on again after the answer turns false.
    anim->set_enabled(false);
    frame();
    EXPECT_FALSE(anim->enabled());
    interstitial = false;
    frame();
    EXPECT_TRUE(anim->enabled());
}

TEST_F(Scenes, LevelSceneIsWiredForTheLevelState) {
    launch();
    rt->prefs().set_int("TutFirstLevel", 1);
    // Level and map are chosen before the load. Map 1 is expected to leave desert_town active and
    // training_ground inactive.
    game::GameManager::level_no = 12;
    game::GameManager::MapSelected = 1;
    rt->scenes().load("1");
    frame();
    frame();
    auto* ws = rt->find_of_type<game::EnemyWaveSystem>();
    auto* gs = rt->find_of_type<game::game_starter>();
    ASSERT_TRUE(ws && gs);
    EXPECT_TRUE(at("desert_town")->active_self());
    EXPECT_FALSE(at("training_ground")->active_self());
    EXPECT_EQ(ws->MyLevels.size(), 31u);
    // The list of spawned enemies and the separate counter must agree. The check for more than
    // zero that follows keeps the loop below from passing on an empty list.
    EXPECT_EQ(int(ws->EnemySpawned.size()), ws->TotalEnemiesSpawned);
    EXPECT_GT(ws->TotalEnemiesSpawned, 0);
    for (auto& e : ws->EnemySpawned) {
        EXPECT_EQ(e->tag(), "enemy_soldier");
        // Measured from the starter's Player. The limits are read at index 12, the level number
        // itself, with no shift by one.
        float d = glm::distance(e->transform().position(), gs->Player->transform().position());
        // Enemies whose name starts with "sniper" are exempt from the distance band; the others
        // must stand between the level's minimum and maximum.
        bool sniper = e->name().starts_with("sniper");
        if (!sniper) {
            EXPECT_TRUE(d >= ws->MinDistEnemiesFromPlayer[12] && d <= ws->MaxDistEnemiesFromPlayer[12]) << d;
        }
    }
    auto* gm_object = at("GameManager");
    ASSERT_NE(gm_object, nullptr);
    auto* gm = gm_object->get<game::GameManager>();
    ASSERT_NE(gm->level_hud(), nullptr);  // the interface sits beside the controller
    EXPECT_EQ(gm->MyPlayer->lives, 3);
    // Lookup is by exact name, so spellings such as "TutorialMian" and "GamePLayUiCanvas" have to
    // match the scene's objects. FirstLevelPos exists under two parents, which is why those
    // entries name the parent.
    for (const char* name : {"*/start_panel", "*/start_the_game", "*/FireButton", "*/JoyStick", "*/WeaponSwitchButton",
                             "*/PauseButton", "*/ZoomButton", "*/JumpButton", "*/CrouchButton", "*/TutorialMian",
                             "*/TutFirstLevel", "*/TutSecondLevel", "*/GamePlayCanvas", "*/GamePLayUiCanvas",
                             "*/PlayerCanvas", "*/AutoShootImage", "*/KillWithSniperTut", "EnemyWaveSystem/FirstLevelPos",
                             "game_starter/FirstLevelPos", "desert_town/SpawnPoint_16", "desert_town/SniperPost_5"})
        EXPECT_NE(at(name), nullptr) << name;
    // The player's death reaches the level controller.
    gs->start_the_game();
    frame();
    // Far more damage than any health left, yet it must cost exactly one life, 3 to 2. No frame
    // runs before the check, so the loss has to happen inside this call.
    gm->MyPlayer->take_damage(1e9f);
    EXPECT_EQ(gm->MyPlayer->lives, 2);
}

TEST_F(Scenes, TheLookSensitivitySettingScalesMouseLookAndTheControllersStick) {
    // Factor per stored "sen_value" (missing: 1; out of range: clamped to 0.1 .. 2).
    const struct {
        // Kept as text so that null can mean "not stored" and the same value can label a failure.
        const char* stored;
        float factor;
    } cases[] = {{nullptr, 1.0f}, {"0.5", 0.5f}, {"2", 2.0f}, {"0.01", 0.1f}, {"7", 2.0f}};
    // Kept outside the loop because the later cases are measured against the first. The case with
    // nothing stored must therefore stay at the head of the table.
    float base = 0, stick_base = 0;
    for (const auto& c : cases) {
        launch();
        rt->prefs().set_int("TutFirstLevel", 1);
        if (c.stored) rt->prefs().set_float("sen_value", std::stof(c.stored));
        rt->scenes().load("1");
        frame();
        auto* look = rt->find_of_type<fps::MouseLook>();
        ASSERT_NE(look, nullptr);
        // With no stored setting the factor is 1, so the values found here are the unscaled ones.
        // A stored "0.01" must then give a tenth of them, and "7" must give double.
        if (!c.stored) {
            base = look->sensitivity;
            stick_base = look->stick_degrees_per_second;
        }
        EXPECT_GT(base, 0.0f);
        EXPECT_NEAR(look->sensitivity, base * c.factor, 1e-5f) << (c.stored ? c.stored : "missing");
        EXPECT_NEAR(look->stick_degrees_per_second, stick_base * c.factor, 1e-3f) << (c.stored ? c.stored : "missing");
        // Ends this Runtime before the next launch() builds another.
        rt.reset();
    }
}

TEST_F(Scenes, LevelInterfaceHoldsItsNamedPartsAndTheLevelTimeRunsOutInGameTime) {
    launch();
    rt->prefs().set_int("TutFirstLevel", 1);
    rt->prefs().set_int("TutSecondLevel", 1);
    game::GameManager::level_no = 2;
    game::GameManager::MapSelected = 1;
    rt->scenes().load("1");
    frame();
    frame();
    auto* gui = rt->find_of_type<game::InGameGUI>();
    ASSERT_NE(gui, nullptr);
    // Each object the interface refers to is there under the name of its field.
    const std::pair<const char*, GameObject*> fields[] = {
        {"ingame_penel", gui->ingame_penel.get()}, {"pause_panel", gui->pause_panel.get()},
        {"level_success_panel", gui->level_success_panel.get()}, {"level_fail_panel", gui->level_fail_panel.get()},
        {"store_panel", gui->store_panel.get()}, {"reward_panel", gui->reward_panel.get()},
        {"not_enough_panel", gui->not_enough_panel.get()}, {"rate_us_panel", gui->rate_us_panel.get()},
        {"want_to_rate", gui->want_to_rate.get()}, {"share_us_panel", gui->share_us_panel.get()},
        {"share_added_coins", gui->share_added_coins.get()}, {"doubled_panel", gui->doubled_panel.get()},
        {"scrath_panel", gui->scrath_panel.get()}, {"loading_obj", gui->loading_obj.get()},
        {"GamePlayCanvas", gui->GamePlayCanvas.get()}, {"GamePLayUiCanvas", gui->GamePLayUiCanvas.get()},
        {"Weapons", gui->Weapons.get()}, {"Radar", gui->Radar.get()},
        {"health_value_count", gui->health_value_count ? &gui->health_value_count->game_object() : nullptr},
        {"enemies_killed_count", gui->enemies_killed_count ? &gui->enemies_killed_count->game_object() : nullptr},
        {"head_shot_count_text", gui->head_shot_count_text ? &gui->head_shot_count_text->game_object() : nullptr},
        {"air_strike_count", gui->air_strike_count ? &gui->air_strike_count->game_object() : nullptr},
        {"medi_kit_count", gui->medi_kit_count ? &gui->medi_kit_count->game_object() : nullptr},
        {"time_remain_text", gui->time_remain_text ? &gui->time_remain_text->game_object() : nullptr},
        {"double_coins_text", gui->double_coins_text ? &gui->double_coins_text->game_object() : nullptr},
        {"game_end_total_coins", gui->game_end_total_coins ? &gui->game_end_total_coins->game_object() : nullptr},
        {"game_end_enimies_killed_count",
         gui->game_end_enimies_killed_count ? &gui->game_end_enimies_killed_count->game_object() : nullptr},
        {"health_image", gui->health_image ? &gui->health_image->game_object() : nullptr},
        {"AutoShootImage", gui->AutoShootImage ? &gui->AutoShootImage->game_object() : nullptr},
    };
    // For text and image fields the table holds the owning object, or null if the component itself
    // is missing. The null check must stop the test before name() is called, and the name
    // comparison catches a field tied to the wrong object.
    for (const auto& [name, object] : fields) {
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->name(), name);
    }
    EXPECT_TRUE(gui->Radar->active_self());
    EXPECT_TRUE(gui->store_controller && gui->AutoSHootScript && gui->WaveSystem && gui->StarterScript);
    EXPECT_FALSE(gui->GoodJobVocals.empty());

    // The level's time from the content tables, lowered in game time only.
    EXPECT_FLOAT_EQ(gui->time_remain, 250);
    // 250 s is 4 minutes and 10 seconds.
    EXPECT_EQ(gui->time_remain_text->text, "04:10");
    rt->find_of_type<game::game_starter>()->start_the_game();
    frame();
    // Shortened to one second so that the end of the level can be reached in about 60 frames.
    gui->time_remain = 1;
    gui->paused_btn_pressed();
    // Two seconds of frames, twice the time left. A clock that ignored the pause would have run
    // out here.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_FLOAT_EQ(gui->time_remain, 1);
    gui->resume_pressed();
    // 58 frames take 58/60 s, which leaves 2/60 s, just short of the end.
    for (int i = 0; i < 58; ++i) frame();
    EXPECT_FALSE(gui->is_game_ended);
    EXPECT_EQ(gui->time_remain_text->text, "00:01");  // 0.03 s left: a second begun still shows
    EXPECT_EQ(gui->time_remain_text->color, Vec4(1, 0, 0, 1));
    // 61 frames since the resume are slightly more than the second that was left, so the clock
    // must stop at 0 and not go below it. Two frames would have landed on the edge, where float
    // rounding decides.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_FLOAT_EQ(gui->time_remain, 0);
    EXPECT_EQ(gui->time_remain_text->text, "00:00");
    EXPECT_TRUE(gui->manager_script->is_game_ended());  // lost at 0
    // The controller reports the loss to the interface; the failure panel follows 1 s later.
    for (int i = 0; i < 120 && !gui->is_game_ended; ++i) frame();
    // The wait above is capped at 120 frames, so a loss that goes unreported fails here and does
    // not hang the test.
    ASSERT_TRUE(gui->is_game_ended);
    EXPECT_FALSE(gui->game_status);
    // 62 frames are 1.03 s, just past the panel's delay of one second.
    for (int i = 0; i < 62; ++i) frame();
    EXPECT_TRUE(gui->level_fail_panel->active_self());
    EXPECT_FLOAT_EQ(gui->time_remain, 0);  // the clock stops with the level
}

TEST_F(Scenes, MenuAndLevelMusicLoopUnderTheMusicSettingsAndTheLevelMusicPlaysThroughThePause) {
    struct Case {
        const char* music;   // the "Music" preference ("yes" = muted)
        float music_value;   // the stored music volume
        float music_volume;  // the settings volume of this run (0 until a slider was shown)
        bool muted;
    };
    // The cases separate muting from loudness: the second and third must be muted although a
    // volume is stored, while the last has volume 0 and must still report mute as false.
    const Case cases[] = {
        {"no", 0.6f, 0, false},
        {"yes", 0.6f, 0, true},
        {"yes", 0.6f, 0.6f, true},  // off is off, whatever the slider says
        {"no", 0, 0, false},        // silent at volume 0, but never muted by the volume
    };
    struct Scene {
        const char* name;
        const char* object;
        const char* clip;
    };
    for (const Scene& scene : {Scene{"main_menu", "menu_music", "menu_music_1"}, Scene{"1", "ingame_music", "clip1"}})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(scene.name) + " Music=" + c.music + " music_value=" + std::to_string(c.music_value) +
                         " music_volume=" + std::to_string(c.music_volume));
            rt.reset();  // one runtime at a time
            launch();
            rt->prefs().set_int("TutFirstLevel", 1);
            rt->prefs().set_string("Music", c.music);
            rt->prefs().set_float("music_value", c.music_value);
            // A static that outlives the Runtime, so it is set for each case, or the value of the
            // case before would remain.
            game::GameManager1::music_volume = c.music_volume;
            rt->scenes().load(scene.name);
            frame();
            frame();
            GameObject* o = at(scene.object);
            ASSERT_NE(o, nullptr);
            auto* source = o->get<AudioSource>();
            ASSERT_TRUE(source && source->clip);
            EXPECT_EQ(source->clip->name(), scene.clip);
            EXPECT_GT(source->clip->length(), 1.0f);  // the generated loop, not a silent stand-in
            EXPECT_TRUE(source->loop);
            EXPECT_TRUE(source->is_playing());
            // The stored value is divided by 1.5: 0.6 must give a source volume of 0.4.
            EXPECT_FLOAT_EQ(source->volume, c.music_value / 1.5f);
            EXPECT_EQ(source->mute, c.muted);
        }

    // The pause stops game time, not the music.
    rt.reset();
    launch();
    rt->prefs().set_int("TutFirstLevel", 1);
    rt->prefs().set_float("music_value", 0.6f);
    rt->scenes().load("1");
    frame();
    rt->find_of_type<game::game_starter>()->start_the_game();
    frame();
    auto* source = at("ingame_music")->get<AudioSource>();
    // Skips one-shot voices, so a short sound from the same source is not taken for the music. The
    // result points into the audio system's list, so it is looked up afresh after frames have run
    // and not kept.
    auto voice_of_music = [&]() -> const Audio::Voice* {
        for (const auto& v : rt->audio().voices())
            if (v.source.get() == source && !v.one_shot) return &v;
        return nullptr;
    };
    ASSERT_NE(voice_of_music(), nullptr);
    // The id is copied because it is what tells a voice that kept playing from one started again
    // on the same source.
    const auto started = voice_of_music()->id;
    rt->find_of_type<game::InGameGUI>()->paused_btn_pressed();
    // Five seconds of frames with the pause in force.
    for (int i = 0; i < 300; ++i) frame();
    // Shows that the pause still holds at the end; without it the music playing on would prove
    // nothing.
    EXPECT_EQ(rt->time().time_scale(), 0);
    ASSERT_NE(voice_of_music(), nullptr);
    EXPECT_EQ(voice_of_music()->id, started);  // the same voice, never restarted
    EXPECT_FALSE(source->mute);
}

TEST_F(Scenes, LevelInterfaceTextsWithWordsAreTranslatedAndTheTablesHoldTheirKeys) {
    launch();
    rt->prefs().set_int("TutFirstLevel", 1);
    rt->scenes().load("main_menu");  // the language manager is kept from here
    frame();
    game::GameManager::level_no = 2;
    // The choice is stored first and the manager told afterwards, both before the level is loaded.
    // The checks below expect Arabic for the value 5.
    rt->prefs().set_int("language_selected", 5);  // as the menu's language choice does
    ASSERT_NE(game::Language_Changer_Manager::Instance(), nullptr);
    game::Language_Changer_Manager::Instance()->language_has_been_changed();
    rt->scenes().load("1");
    frame();
    ASSERT_EQ(rt->scenes().active_name(), "1");
    // Labels on hidden panels are switched on too, and the frame after this lets them take their
    // text before they are inspected.
    for (auto& o : rt->objects()) o->set_active(true);  // every panel, hint and prompt once
    frame();
    // Shown in the chosen language: Arabic presentation forms start with bytes EF B9..EF BB.
    for (const char* path : {"ResultsCanvas/pause_panel/title", "PlayerCanvas/FireButton/Text", "StartCanvas/start_panel/start_the_game/Text"}) {
        const std::string& text = at(path)->get<Text>()->text;
        // The cast is needed because plain char may be signed, and the byte EF would then compare
        // as -17.
        EXPECT_EQ(static_cast<unsigned char>(text[0]), 0xEF) << path << ": " << text;
    }
    // The start panel's lines are made from translations with the level's numbers put in.
    EXPECT_EQ(at("StartCanvas/start_panel/title")->get<Text>()->text, sdk::shape_rtl("المستوى 2"));
    // The expected text goes through the same shaping as the label, since the label holds display
    // forms and not the plain letters written here.
    EXPECT_EQ(at("StartCanvas/start_panel/objective")->get<Text>()->text, sdk::shape_rtl("عدد موجات الأعداء: 3"));
    ASSERT_NE(at("StartCanvas/start_panel/keys_help/Text"), nullptr);
    const std::string& keys_line = at("StartCanvas/start_panel/keys_help/Text")->get<Text>()->text;
    EXPECT_NE(keys_line.find('\n'), std::string::npos) << "two lines, each shaped on its own";
    // Only the part from the line break on is tested, so Arabic letters in the first line cannot
    // hide a second line without them.
    EXPECT_TRUE(sdk::has_rtl_letters(keys_line.substr(keys_line.find('\n')))) << keys_line;
    // The pause symbol.
    std::set<std::string> names{"II"};
    game::SlotTexts promo_names, promo_links;
    game::read_game_list(game::builtin_game_list(), promo_names, promo_links);
    // Names from the built-in game list are proper names and may stay as they are, like the pause
    // symbol.
    names.insert(promo_names.begin(), promo_names.end());
    // Each hit is added as its own failure, so one run lists them all.
    for (const std::string& text : label_check::untranslated(*rt, names)) ADD_FAILURE() << text << " is not translated";
    for (const std::string& text : label_check::unshaped(*rt)) ADD_FAILURE() << text << " is not shaped";
    const auto keys = label_check::translated_keys(*rt);
    // A lower bound on the keys found, so the table check below cannot pass because hardly any
    // were collected.
    EXPECT_GT(keys.size(), 60u);
    EXPECT_GE(label_check::expect_keys_in_every_table(rt->content_dir() / "lang", keys), 6);
    // And the keys of the texts that code puts together.
    const std::vector<std::string> made_in_code(game::text_keys::made_in_code.begin(), game::text_keys::made_in_code.end());
    EXPECT_EQ(label_check::expect_keys_in_every_table(rt->content_dir() / "lang", made_in_code), 7);
}

TEST_F(Scenes, EverySceneCameraAnswersEveryInterfaceSoundWithItsClip) {
    launch();
    // A static that another test in the same process may have changed; the sounds below are
    // expected to play.
    game::GameManager1::isSoundMute = false;
    const char* sounds[] = {"Click", "play_click_sound", "LockButton", "play_buy_sound", "play_request_air_strike",
                            "play_back_sound", "play_upgrade_sound", "play_equip_sound", "play_medic_sound",
                            "play_btn_pressed", "play_open_fire_sound", "play_mission_accomplish_sound",
                            "play_under_heavy_fire", "play_player_killed_sound"};
    // All five scenes run in one Runtime, so the log check at the end covers every one of them.
    for (const char* scene : {"startup", "main_menu", "1", "weapon_selection", "test_weapon_selection"}) {
        SCOPED_TRACE(scene);
        rt->scenes().load(scene);
        frame();
        ASSERT_EQ(rt->scenes().active_name(), scene);
        ASSERT_NE(rt->main_camera(), nullptr);
        for (const char* sound : sounds) {
            // The history is counted around each message, so a sound that is ignored fails as
            // surely as one played twice.
            const std::size_t before = rt->audio().history().size();
            send_to_main_camera(sound);
            ASSERT_EQ(rt->audio().history().size(), before + 1) << sound;
            EXPECT_EQ(rt->audio().history().back().source, rt->main_camera()->name()) << sound;
        }
    }
    EXPECT_FALSE(rt->log().contains("missing sound clip"));
}

TEST_F(Scenes, BadContentIsRefusedWhenTheLevelSceneIsBuilt) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    auto dir = std::filesystem::temp_directory_path() / ("ws_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto source = std::filesystem::path(WS_SOURCE_DIR) / "content";
    // Copied unchanged, so the environments file is the only one with an error in it.
    std::filesystem::copy_file(source / "levels.json", dir / "levels.json", std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(source / "environments.json");
    std::string env((std::istreambuf_iterator<char>(in)), {});
    // Spawn point 3 of the city ruins listed again under the name of spawn point 2.
    auto at3 = env.find(R"("name": "SpawnPoint_3")", env.find("\"city_ruins\""));
    // The search starts at "city_ruins", so an equal name earlier in the file is not touched. The
    // file stays well-formed JSON, so the refusal has to come from the content check and not the
    // parser. If the name were not found, replace would throw, and the test could not pass with an
    // unedited file.
    env.replace(at3, std::string(R"("name": "SpawnPoint_3")").size(), R"("name": "SpawnPoint_2")");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // launch below.
    std::ofstream(dir / "environments.json") << env;

    launch({.content_dir = dir, .log_echo = false});
    rt->scenes().load("1");
    frame();
    frame();
    // The index in the message counts from zero: the renamed third point is spawn_points[2], and
    // the later of the two equal names is the one reported.
    EXPECT_TRUE(rt->log().contains(
        "content/environments.json: environment 3 (city_ruins), spawn_points[2]: \"SpawnPoint_2\" is listed twice"));
    // None of the level's wave system may exist after the refusal. An error object and a main
    // camera must be there in its place.
    EXPECT_EQ(rt->find_of_type<game::EnemyWaveSystem>(), nullptr);
    ASSERT_NE(at("*/content_error"), nullptr);
    EXPECT_NE(rt->main_camera(), nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
