// Mixing the engine's voices for the sound device: gains and mute apply live, voices start from
// their beginning and stop when the engine drops them, loops wrap, rates are converted, and the
// sum saturates instead of wrapping round.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "present/mixer.hpp"
#include "present/sound_device.hpp"

namespace {

using namespace engine;
using present::MixVoice;

// Clips of a constant value make the mixed output predictable, so a single sample tells the gain,
// the sum or whether a voice still sounds. Tests submit a list of voices and then mix some frames;
// each submit replaces the list, while a voice keeps its place in the clip through its id. Output
// is interleaved stereo: frame n is at out[2 * n] on the left and the next sample on the right.
// The last tests cover where the voices come from and the device they go to.
Clip constant(std::string name, int rate, int frames, std::int16_t value, int channels = 1) {
    return std::make_shared<AudioClip>(std::move(name), rate, channels,
                                       std::vector<std::int16_t>(std::size_t(frames * channels), value));
}

std::vector<std::int16_t> mix(present::Mixer& m, int frames) {
    std::vector<std::int16_t> out(std::size_t(frames) * 2);
    m.mix(out.data(), frames);
    return out;
}

// All rows share one mixer and run in order, so voice 1 carries on from row to row with its gain
// changed. Six rows of 256 frames stay far inside the 48000-frame clip, so a 0 is never just its
// end.
TEST(Mixer, GainsSumSaturateAndFollowTheVoiceList) {
    present::Mixer m(48000);
    Clip half = constant("half", 48000, 48000, 16384);
    struct Case {
        const char* what;
        std::vector<MixVoice> voices;
        int expected;
    } cases[] = {
        {"one voice at full volume", {{1, half, 1.0f}}, 16384},
        {"the same voice, now at half volume", {{1, half, 0.5f}}, 8192},
        {"muted (gain 0)", {{1, half, 0.0f}}, 0},
        {"two voices add", {{1, half, 1.0f}, {2, half, 0.5f}}, 24576},
        {"loud voices saturate", {{1, half, 5.0f}, {2, half, 1.0f}}, 32767},
        {"the engine dropped them", {}, 0},
    };
    for (const Case& c : cases) {
        m.submit(c.voices);
        auto out = mix(m, 256);
        // Frame 5, left side. Two voices give 16384 + 8192 = 24576; the loud pair would reach
        // 98304 and is held at 32767. The tolerance of 2 leaves room for rounding.
        EXPECT_NEAR(out[10], c.expected, 2) << c.what;
        EXPECT_EQ(out[10], out[11]) << c.what << ": mono goes to both sides";
    }
}

TEST(Mixer, ClipsPlayOnceOrLoopAndConvertTheirRate) {
    present::Mixer m(48000);
    // 100 frames at 24 kHz last 200 frames at 48 kHz.
    Clip short_clip = constant("blip", 24000, 100, 10000);
    m.submit({{1, short_clip, 1.0f, false}});
    auto out = mix(m, 400);
    EXPECT_NEAR(out[2 * 150], 10000, 2);
    EXPECT_EQ(out[2 * 250], 0) << "a one-shot ends with its clip";
    // The same id again: the mixer must remember that voice 1 has finished for as long as it is
    // listed.
    m.submit({{1, short_clip, 1.0f, false}});
    out = mix(m, 64);
    EXPECT_EQ(out[0], 0) << "a finished voice does not start over while the engine still lists it";

    // A new id starts from the beginning. One pass lasts 200 output frames, so frame 999 is the
    // end of the fifth.
    m.submit({{2, short_clip, 1.0f, true}});
    out = mix(m, 1000);
    EXPECT_NEAR(out[2 * 999], 10000, 2) << "a loop keeps sounding";

    // Music that began before the mixer saw it joins where the engine has it.
    std::vector<std::int16_t> ramp(48000);
    // Halved to fit 16 bits: the last value is 23999, and each value tells its place in the clip.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = std::int16_t(i / 2);
    Clip music = std::make_shared<AudioClip>("music", 48000, 1, std::move(ramp));
    // The last field is the position in seconds: 0.5 s at 48000 Hz is frame 24000, whose value is
    // 12000. Voice 2 is no longer listed, so it adds nothing.
    m.submit({{3, music, 1.0f, true, 0.5}});
    out = mix(m, 4);
    EXPECT_NEAR(out[0], 12000, 2);
}

TEST(Mixer, VoicesCarryTheirSourcesLiveVolumeAndMute) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    AudioSource* src = nullptr;
    rt.scenes().add("s", [&] { src = &create_object("speaker").add<AudioSource>(); });
    rt.scenes().load("s");
    rt.frame(1.0 / 60);
    Clip tone = constant("tone", 48000, 48000, 1000);
    src->volume = 0.5f;
    // Source volume 0.5 times the one-shot's 2.0 gives the gain of 1 checked below.
    src->play_one_shot(tone, 2.0f);
    std::vector<MixVoice> voices;
    // No frame runs between the calls, so the one-second tone can't end by itself: the changes
    // come from mute and stop alone.
    present::collect_voices(rt.audio(), rt.time().real_time(), {}, voices);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FLOAT_EQ(voices[0].gain, 1.0f) << "volume x one-shot scale";
    src->mute = true;
    present::collect_voices(rt.audio(), rt.time().real_time(), {}, voices);
    EXPECT_FLOAT_EQ(voices[0].gain, 0.0f);
    src->stop();
    present::collect_voices(rt.audio(), rt.time().real_time(), {}, voices);
    EXPECT_TRUE(voices.empty());
}

TEST(SoundDevice, OpensARealDeviceOrTheSilentDummyAndNeverFails) {
    present::SoundDevice device;
    std::string note = device.open();
    EXPECT_TRUE(device.is_open()) << note;
    EXPECT_EQ(note.find('\n'), std::string::npos);
    // An empty note means a real device opened; otherwise the note has to say why there is
    // silence, on one line.
    if (!note.empty()) {
        EXPECT_TRUE(device.silent());
        EXPECT_NE(note.find("no audio device"), std::string::npos) << note;
    }
}

}  // namespace
