// Sound in space: loudness by distance and balance by side, as the device layer computes it for
// the main camera, down to the two channels of the mix; groups carry the sound settings.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "fps/builders.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/player_controller.hpp"
#include "present/mixer.hpp"
#include "present/sound_device.hpp"
#include "present/spatial_sound.hpp"

namespace {

using engine::Vec3;
using present::Listener;
using present::spatial_gain;

TEST(SpatialGain, LouderOnItsOwnSideAndQuieterFarAway) {
    const Listener ears{{0, 0, 0}, {1, 0, 0}};  // facing +z, right ear towards +x
    struct Case {
        const char* what;
        Vec3 at;
        float min_distance, blend;
        float left, right;
    } cases[] = {
        {"flat: the same everywhere", {-50, 0, 0}, 1, 0, 1, 1},
        {"straight ahead, within full loudness", {0, 0, 1.5f}, 2, 1, 1, 1},
        {"straight ahead, twice as far as full loudness", {0, 0, 4}, 2, 1, 0.5f, 0.5f},
        {"hard left", {-4, 0, 0}, 2, 1, 0.5f, 0.125f},
        {"hard right", {4, 0, 0}, 2, 1, 0.125f, 0.5f},
        {"behind is not a side", {0, 0, -4}, 2, 1, 0.5f, 0.5f},
        {"left and ahead: a little of both", {-3, 0, 3}, 4.2426f, 1, 1, 0.4697f},
        {"at the head: centred", {0.001f, 0, 0}, 1, 1, 1, 1},
        {"half positional", {-4, 0, 0}, 2, 0.5f, 0.75f, 0.5625f},
    };
    for (const Case& c : cases) {
        present::StereoGain g = spatial_gain(c.at, ears, c.min_distance, 500, c.blend);
        EXPECT_NEAR(g.left, c.left, 1e-3f) << c.what;
        EXPECT_NEAR(g.right, c.right, 1e-3f) << c.what;
    }
    // No quieter beyond the far limit; nonsense settings give a usable answer, never NaN.
    EXPECT_FLOAT_EQ(spatial_gain({0, 0, 900}, ears, 1, 100, 1).left, spatial_gain({0, 0, 100}, ears, 1, 100, 1).left);
    present::StereoGain odd = spatial_gain({0, 0, 10}, ears, NAN, -5, INFINITY);
    EXPECT_TRUE(std::isfinite(odd.left) && std::isfinite(odd.right));
}

class SpatialSound : public ::testing::Test {
protected:
    void SetUp() override {
        rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{.log_echo = false});
        engine::prefs().set_int("TutFirstLevel", 1);
        rig = fps::build_player(engine::create_object("Player"), {});
        rig.controller->hit_points = rig.controller->max_hit_points = 1e9f;
        shot = std::make_shared<engine::AudioClip>("shot", 48000, 1, std::vector<std::int16_t>(24000, 12000));
    }
    // A soldier at `at` allowed to attack, with `shot` as its gunfire; frames until it has fired.
    void soldier_fires_from(Vec3 at) {
        auto& s = engine::instantiate(fps::soldier_prefab({}), at, {});
        auto* ai = s.get<fps::EnemyAI>();
        ai->shot_sound = shot;
        ai->accuracy = 0;
        ai->attack_allowed = true;
        for (int i = 0; i < 180 && !rt->audio().was_played("shot"); ++i) rt->frame(1.0 / 60);
        ASSERT_TRUE(rt->audio().was_played("shot"));
    }
    // The mix of what sounds now, as the two channels' total loudness.
    std::pair<double, double> channels() {
        std::vector<present::MixVoice> voices;
        present::collect_voices(rt->audio(), rt->time().real_time(), present::camera_listener(*rt), voices);
        present::Mixer mixer(48000);
        mixer.submit(voices);
        std::vector<std::int16_t> out(2 * 2048);
        mixer.mix(out.data(), 2048);
        double l = 0, r = 0;
        for (std::size_t i = 0; i < out.size(); i += 2) {
            l += std::abs(out[i]);
            r += std::abs(out[i + 1]);
        }
        return {l, r};
    }
    std::unique_ptr<engine::Runtime> rt;
    fps::PlayerRig rig;
    engine::Clip shot;
};

TEST_F(SpatialSound, AShotToTheLeftOfThePlayerIsLouderInTheLeftChannel) {
    soldier_fires_from({-10, 0, 3});  // the player faces +z: -x is his left
    auto [left, right] = channels();
    EXPECT_GT(left, 0);
    EXPECT_GT(left, 2.5 * right);
}

TEST_F(SpatialSound, AShotToTheRightIsLouderOnTheRightAndAFarOneIsQuieter) {
    soldier_fires_from({10, 0, 3});
    auto [left, right] = channels();
    EXPECT_GT(right, 2.5 * left);
    rt = nullptr;  // a fresh run with the shot from five times as far
    SetUp();
    soldier_fires_from({50, 0, 15});
    auto [far_left, far_right] = channels();
    EXPECT_GT(far_right, 0);
    EXPECT_LT(far_right, right / 3);
}

TEST_F(SpatialSound, AGroupsVolumeAndMuteApplyOnTopOfTheSourcesOwn) {
    engine::GameObject& settings = engine::create_object("settings");
    auto& group = settings.add<engine::AudioSource>();
    engine::GameObject& o = engine::create_object("gun");
    auto& source = o.add<engine::AudioSource>();
    source.group = group;
    source.volume = 0.8f;
    source.play_one_shot(shot, 0.5f);
    struct Case {
        const char* what;
        float group_volume;
        bool group_muted, muted;
        float gain;
    } cases[] = {
        {"group at full volume", 1, false, false, 0.4f},
        {"group at half volume", 0.5f, false, false, 0.2f},
        {"group muted", 1, true, false, 0},
        {"the source itself muted", 1, false, true, 0},
    };
    for (const Case& c : cases) {
        group.volume = c.group_volume;
        group.mute = c.group_muted;
        source.mute = c.muted;
        std::vector<present::MixVoice> voices;
        present::collect_voices(rt->audio(), rt->time().real_time(), {}, voices);
        ASSERT_EQ(voices.size(), 1u) << c.what;
        EXPECT_NEAR(voices[0].gain, c.gain, 1e-5f) << c.what;
    }
}

}  // namespace
