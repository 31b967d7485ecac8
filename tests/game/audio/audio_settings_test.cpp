// Interface sounds under the off switches, the volume and mute followers, the volume sliders,
// the music player and the death cry.

#include <gtest/gtest.h>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/slider.hpp"
#include "game/audio/AudioPause.hpp"
#include "game/audio/DeathSound.hpp"
#include "game/audio/ingame_music.hpp"
#include "game/audio/music_sound_on_off.hpp"
#include "game/audio/music_value.hpp"
#include "game/audio/play_fx.hpp"
#include "game/audio/sound_value.hpp"
#include "game/core/GameManager1.hpp"

namespace {

using namespace engine;
using game::GameManager1;

// Checks whether interface sounds play at all, how followers carry the volume and mute settings
// onto audio sources, and which clip the music player and the death cry choose. Each test builds
// its objects in the fixture's runtime and drives them with messages, slider handlers, activation
// or static GameManager1 fields. Where a follower applies the setting, a frame has to run before
// the result shows. Results are read from the source's own fields or from the audio history, which
// records the plays.
struct AudioTest : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    Clip clip(const std::string& name) {
        auto c = std::make_shared<AudioClip>(name, 0.5f);
        return c;
    }
    // Counts over the whole history of the runtime, so a caller that wants the effect of one
    // action has to compare the count before and after it.
    int plays(const std::string& name) {
        int n = 0;
        for (auto& p : rt.audio().history()) n += p.clip == name;
        return n;
    }
};

TEST_F(AudioTest, InterfaceSoundsAreSkippedWhileSoundIsOffWhateverTheVolume) {
    GameObject& cam = create_object("Main Camera");
    cam.set_tag("MainCamera");
    cam.add<AudioSource>();
    auto& fx = cam.add<game::play_fx>();
    fx.click = clip("click");
    // The three muted rows span volume 0 to 1, so a check made on the volume instead of the switch
    // would fail at least one of them.
    struct Case {
        bool muted;
        float volume;
        bool heard;
    } cases[] = {{true, 0, false}, {true, 0.5f, false}, {true, 1, false}, {false, 0.5f, true},
                 // Before the settings are opened in a run the volume reads 0: the source's
                 // volume (set from the stored slider) decides how loud, not whether.
                 {false, 0, true}};
    for (const Case& c : cases) {
        GameManager1::isSoundMute = c.muted;
        GameManager1::sound_volume = c.volume;
        // History carries over from case to case: the fourth goes from 0 plays to 1 and the fifth
        // from 1 to 2, and only the difference is 1 in both.
        const int before = plays("click");
        send_to_main_camera("Click");
        EXPECT_EQ(plays("click") - before, c.heard ? 1 : 0) << c.muted << " " << c.volume;
    }
}

TEST_F(AudioTest, NamedSoundsPlayTheirClipsAtTheirVolumeScales) {
    GameObject& cam = create_object("Main Camera");
    cam.add<AudioSource>();
    auto& fx = cam.add<game::play_fx>();
    fx.buy_btn = clip("buy");
    fx.medic_sound = clip("medic");
    fx.Lock = clip("lock");
    cam.send_message("play_buy_sound");
    cam.send_message("play_medic_sound");
    cam.send_message("LockButton");
    auto& h = rt.audio().history();
    // Stops the test here if a sound is missing, because the lines below index three entries. The
    // entries stand in the order the messages were sent.
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].clip, "buy");
    EXPECT_FLOAT_EQ(h[0].volume_scale, 0.8f);
    EXPECT_FLOAT_EQ(h[1].volume_scale, 0.3f);
    EXPECT_EQ(h[2].clip, "lock");
}

TEST_F(AudioTest, VolumeFollowerAppliesTheSlidersFromTheNextFrame) {
    GameObject& sfx = create_object("sfx");
    auto& a = sfx.add<AudioSource>();
    // A second source on the same object shows that one follower drives them both.
    auto& b = sfx.add<AudioSource>();
    sfx.add<game::music_sound_on_off>();
    GameObject& music = create_object("music");
    auto& m = music.add<AudioSource>();
    music.add<game::music_sound_on_off>().isMusic = true;

    GameObject& canvas = make_canvas("c");
    Slider& sound = make_slider("sound_value", canvas, {0, 0}, {300, 30});
    sound.game_object().add<game::sound_value>().sen_slider = &sound;
    Slider& music_slider = make_slider("music_value", canvas, {0, 50}, {300, 30});
    music_slider.game_object().add<game::music_value>().sen_slider = &music_slider;
    EXPECT_FLOAT_EQ(rt.prefs().get_float("sound_value"), 0.5f);  // written when missing

    // The value is set without notifying, so the handler is called by hand, and the follower then
    // needs a frame to pass the setting on.
    sound.set_value_without_notify(0);
    sound.game_object().get<game::sound_value>()->on_slider_change();
    rt.frame(1.0 / 60);
    // Slider 0 must set the mute flag itself, and the move to 0.2 below must lift it again.
    EXPECT_TRUE(a.mute);
    EXPECT_TRUE(b.mute);
    EXPECT_FLOAT_EQ(GameManager1::sound_volume, 0);
    sound.set_value_without_notify(0.2f);
    sound.game_object().get<game::sound_value>()->on_slider_change();
    rt.frame(1.0 / 60);
    EXPECT_FALSE(a.mute);
    EXPECT_FLOAT_EQ(a.volume, 0.2f);

    music_slider.set_value_without_notify(0.6f);
    music_slider.game_object().get<game::music_value>()->on_slider_change();
    rt.frame(1.0 / 60);
    // Music plays at the slider's value divided by 1.5: 0.6 / 1.5 = 0.4.
    EXPECT_NEAR(m.volume, 0.4f, 1e-6);
    EXPECT_FALSE(m.mute);
}

TEST_F(AudioTest, OffSilencesEachChannelAtAnySliderAndOnRestoresTheSlidersVolume) {
    // The scene's set-up: music under a volume and a mute follower, sounds under a volume
    // follower; both sliders at their default 0.5.
    rt.prefs().set_float("music_value", 0.5f);
    rt.prefs().set_float("sound_value", 0.5f);
    // No slider is built in this test, so the static volumes are set by hand alongside the stored
    // ones.
    GameManager1::music_volume = GameManager1::sound_volume = 0.5f;
    GameObject& music = create_object("music");
    auto& m = music.add<AudioSource>();
    music.add<game::music_sound_on_off>().isMusic = true;
    music.add<game::AudioPause>().isMusic = true;
    GameObject& sfx = create_object("sfx");
    auto& s = sfx.add<AudioSource>();
    sfx.add<game::music_sound_on_off>();
    // The rows run on the same two sources, so later ones also check that a mute is lifted: music
    // comes back in the second row, and both channels in the last.
    struct Case {
        bool music_off, sound_off;
    } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.music_off) + std::to_string(c.sound_off));
        GameManager1::isMusicMute = c.music_off;
        GameManager1::isSoundMute = c.sound_off;
        rt.frame(1.0 / 60);
        EXPECT_EQ(m.mute, c.music_off);
        EXPECT_EQ(s.mute, c.sound_off);
        // Checked in the muted rows too: switching off must leave the volume at 0.5 / 1.5, about
        // 0.333, or there would be nothing to come back to.
        EXPECT_NEAR(m.volume, 0.5f / 1.5f, 1e-6);  // on again: the slider's volume
        EXPECT_FLOAT_EQ(s.volume, 0.5f);
    }
}

TEST_F(AudioTest, MuteFollowerFollowsTheOffSwitchAlone) {
    // Stored before the component is added, because the mute is expected straight afterwards, with
    // no frame run in between.
    rt.prefs().set_string("Sound", "yes");
    GameObject& o = create_object("sfx");
    auto& s = o.add<AudioSource>();
    o.add<game::AudioPause>();
    EXPECT_TRUE(GameManager1::isSoundMute);
    EXPECT_TRUE(s.mute);
    for (float volume : {0.3f, 0.0f, 1.0f}) {
        GameManager1::sound_volume = volume;
        rt.frame(1.0 / 60);
        EXPECT_TRUE(s.mute) << volume;
    }
    GameManager1::isSoundMute = false;
    rt.frame(1.0 / 60);
    EXPECT_FALSE(s.mute);
}

TEST_F(AudioTest, ChangeMusicPicksClipOneOnlyForOne) {
    GameObject& o = create_object("music");
    auto& s = o.add<AudioSource>();
    auto& music = o.add<game::ingame_music>();
    music.clip1 = clip("one");
    music.clip2 = clip("two");
    // Starting with 1 makes the next call a real change of clip; 0 and -5 show that a number
    // outside the pair falls back to clip2.
    for (int i : {1, 2, 0, -5}) {
        music.change_music(i);
        EXPECT_EQ(s.clip->name(), i == 1 ? "one" : "two") << i;
        EXPECT_TRUE(s.is_playing());
    }
}

TEST_F(AudioTest, DeathCriesNeverRepeatAndShortListsDoNotHang) {
    GameObject& o = create_object("dead");
    // Kept inactive until the source and the clip list are in place, since activation is what sets
    // off a cry.
    o.set_active(false);
    o.add<AudioSource>();
    auto& cry = o.add<game::DeathSound>();
    cry.MyDeathSouns = {clip("A"), clip("B"), clip("C")};
    o.set_active(true);
    ASSERT_FALSE(rt.audio().history().empty());
    std::string last = rt.audio().history().back().clip;
    EXPECT_NE(last, "A");  // the first cry of a run is never the first clip
    // With three clips a free choice would repeat one time in three, so fifty rounds without a
    // repeat would almost never happen by luck.
    for (int i = 0; i < 50; ++i) {
        o.set_active(false);
        o.set_active(true);
        const std::string now = rt.audio().history().back().clip;
        EXPECT_NE(now, last);
        last = now;
    }
    // With one clip no different one can be found, so a picker that insisted on a change would
    // never return. The second activation is the one that has to repeat.
    cry.MyDeathSouns = {clip("only")};
    o.set_active(false);
    o.set_active(true);
    o.set_active(false);
    o.set_active(true);
    EXPECT_EQ(rt.audio().history().back().clip, "only");
    EXPECT_EQ(game::DeathSound::vocalnum, 0);
    const auto before = rt.audio().history().size();
    // An empty list must add nothing to the history when the object wakes.
    cry.MyDeathSouns.clear();
    o.set_active(false);
    o.set_active(true);
    EXPECT_EQ(rt.audio().history().size(), before);
}

}  // namespace
