// Pictures decoded from memory for raw images and sprites.

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/texture.hpp"

namespace {

using engine::decode_texture;

// Encodes pixels to PNG in memory, so the tests need no picture files. The pixels go in as four
// bytes each, rows packed at w * 4 bytes; rgba must hold w * h * 4 bytes, because the encoder gets
// no length to check against.
std::vector<std::uint8_t> png_of(int w, int h, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* o = static_cast<std::vector<std::uint8_t>*>(ctx);
            // Appending keeps the result whole even if the writer hands over the file in several
            // pieces.
            o->insert(o->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

TEST(Texture, DecodesAPictureRowByRowFromTheTop) {
    // PNG is lossless, so these 3 x 2 x 4 = 24 bytes must come back exactly. Unequal values expose
    // swapped rows or channels, and the partial alphas expose colours multiplied by alpha.
    std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,  // top row
                                    9, 9, 9, 128, 1, 2, 3, 4, 5, 6, 7, 8};
    auto png = png_of(3, 2, px);
    std::string error;
    auto tex = decode_texture(png.data(), png.size(), error);
    ASSERT_NE(tex, nullptr) << error;
    EXPECT_EQ(tex->width, 3);
    EXPECT_EQ(tex->height, 2);
    EXPECT_EQ(tex->rgba, px);
    EXPECT_EQ(tex->version, 1u);
    EXPECT_TRUE(error.empty());
}

TEST(Texture, RefusesWhatIsNotASoundPictureOfAFittingSize) {
    auto png = png_of(3, 2, std::vector<std::uint8_t>(24, 200));
    // The 8-byte signature and 25-byte header chunk survive in 40 bytes, so this still looks like
    // a PNG but lacks its pixel data.
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + 40);
    // A complete 1 x 1 picture, so it is refused for its format and not for damage.
    const std::vector<std::uint8_t> ppm = {'P', '6', '\n', '1', ' ', '1', '\n', '2', '5', '5', '\n', 1, 2, 3};
    const std::vector<std::uint8_t> html = {'<', 'h', 't', 'm', 'l', '>'};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int max_side;
        const char* message;
    };
    // In the size case only the width, 3, exceeds the limit of 2; one side over is enough.
    const Case cases[] = {
        {"an error page", html, 4096, "not a PNG or JPEG"},
        {"another format", ppm, 4096, "not a PNG or JPEG"},
        {"cut short", truncated, 4096, "picture: "},
        {"too large", png, 2, "3 x 2 pixels is outside 1..2"},
        {"nothing", {}, 4096, "no data"},
    };
    for (const Case& c : cases) {
        std::string error;
        // For the empty case data() may be null.
        EXPECT_EQ(decode_texture(c.bytes.data(), c.bytes.size(), error, c.max_side), nullptr) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_EQ(engine::load_texture("/nonexistent/picture.png", error), nullptr);
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(Texture, NewPixelsMoveTheVersionOn) {
    engine::Texture t;
    EXPECT_TRUE(t.set_pixels(1, 1, {1, 2, 3, 4}));
    EXPECT_FALSE(t.set_pixels(2, 2, {1, 2, 3, 4}));  // the bytes do not fit the size
    // Two by two pixels need 16 bytes, so the refused call leaves both version and size as the
    // first call set them.
    EXPECT_EQ(t.version, 1u);
    EXPECT_EQ(t.width, 1);
}

}  // namespace
