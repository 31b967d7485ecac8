#pragma once
// Pictures for the interface.
//
// A Texture is a picture held in memory (a downloaded icon sheet, a promotion image): RGBA
// bytes, row by row from the top. `version` moves on with every change of the pixels, so the
// painter knows when to upload it again. A Sprite names a picture: either a content picture
// by name alone (the painter loads it), or a region of a texture (an icon cut from a sheet).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/canvas_space.hpp"

namespace engine {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
    std::uint64_t version = 0;

    // Replaces the pixels; false (nothing changed) when the byte count does not fit the size.
    bool set_pixels(int w, int h, std::vector<std::uint8_t> bytes) {
        if (w <= 0 || h <= 0 || bytes.size() != std::size_t(w) * std::size_t(h) * 4) return false;
        width = w;
        height = h;
        rgba = std::move(bytes);
        ++version;
        return true;
    }
};

// Decodes a PNG or JPEG picture held in memory (a download). Anything else, a damaged picture
// or one larger than `max_side` pixels on a side gives nullptr and a message in `error`.
std::shared_ptr<Texture> decode_texture(const std::uint8_t* bytes, std::size_t size, std::string& error,
                                        int max_side = 4096);
std::shared_ptr<Texture> load_texture(const std::filesystem::path& file, std::string& error, int max_side = 4096);

struct Sprite {
    std::string name;                         // content picture name, or a label for a cut region
    std::shared_ptr<const Texture> texture;   // empty: the content picture `name`
    Rect region;                              // pixels of `texture` (origin bottom left); empty = all

    Sprite() = default;
    Sprite(std::string picture) : name(std::move(picture)) {}
    Sprite(std::string label, std::shared_ptr<const Texture> tex, Rect pixels = {})
        : name(std::move(label)), texture(std::move(tex)), region(pixels) {}

    bool empty() const { return name.empty() && !texture; }
    bool operator==(const Sprite& o) const { return name == o.name && texture == o.texture && region == o.region; }
};

}  // namespace engine
