// Sound clips read from WAV files: the samples arrive as written; damaged or unsupported files
// are refused with a message, never read past their end.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio.hpp"

namespace {

namespace fs = std::filesystem;

void audio_wav_put16(std::string& s, unsigned v) { s += char(v & 0xff), s += char((v >> 8) & 0xff); }
void audio_wav_put32(std::string& s, std::uint32_t v) {
    audio_wav_put16(s, v & 0xffff);
    audio_wav_put16(s, v >> 16);
}

// A RIFF file with a format chunk (channels, rate, bits) and a data chunk of `samples`; an
// extra odd-sized chunk before the data when `padded`; the data chunk may claim more bytes
// than follow.
std::string audio_wav_file(int channels, int bits, const std::vector<std::int16_t>& samples, bool padded = false,
                           std::uint32_t claimed = 0) {
    std::string body = "WAVE";
    body += "fmt ";
    audio_wav_put32(body, 16);
    audio_wav_put16(body, 1);
    audio_wav_put16(body, unsigned(channels));
    audio_wav_put32(body, 22050);
    audio_wav_put32(body, 22050 * std::uint32_t(channels * bits / 8));
    audio_wav_put16(body, unsigned(channels * bits / 8));
    audio_wav_put16(body, unsigned(bits));
    if (padded) {
        body += "LIST";
        audio_wav_put32(body, 3);
        body += "abc";
        body += '\0';  // the pad byte of an odd-sized chunk
    }
    body += "data";
    audio_wav_put32(body, claimed ? claimed : std::uint32_t(samples.size() * 2));
    for (std::int16_t v : samples) audio_wav_put16(body, std::uint16_t(v));
    std::string file = "RIFF";
    audio_wav_put32(file, std::uint32_t(body.size()));
    return file + body;
}

TEST(AudioWav, ReadsSixteenBitClipsAndRefusesTheRest) {
    const fs::path dir = fs::temp_directory_path() / "ws_audio_wav_test";
    fs::create_directories(dir);
    const std::vector<std::int16_t> pcm{0, 1, -1, 32767, -32768, 1234};
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t samples;  // 0: refused
        int channels;
    } cases[] = {
        {"mono", audio_wav_file(1, 16, pcm), 6, 1},
        {"stereo", audio_wav_file(2, 16, pcm), 6, 2},
        {"an odd chunk before the data", audio_wav_file(1, 16, pcm, true), 6, 1},
        {"a data chunk cut short", audio_wav_file(1, 16, pcm, false, 4000), 6, 1},
        {"eight-bit", audio_wav_file(1, 8, pcm), 0, 0},
        {"not a wav", std::string("RIFX0000WAVEfmt "), 0, 0},
        {"too short", std::string("RIFF"), 0, 0},
        {"empty", std::string(), 0, 0},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / (std::string(c.name) + ".wav");
        std::ofstream(file, std::ios::binary) << c.bytes;
        std::string error;
        engine::Clip clip = engine::load_wav(file, c.name, error);
        if (c.samples == 0) {
            EXPECT_FALSE(clip) << c.name;
            EXPECT_NE(error.find(file.string()), std::string::npos) << c.name << ": " << error;
            continue;
        }
        ASSERT_TRUE(clip) << c.name << ": " << error;
        EXPECT_EQ(clip->samples(), pcm) << c.name;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_FLOAT_EQ(clip->length(), float(c.samples / std::size_t(c.channels)) / 22050) << c.name;
    }
    std::string error;
    EXPECT_FALSE(engine::load_wav(dir / "missing.wav", "missing", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
