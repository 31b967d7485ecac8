/*
 * Turns PNG or JPEG bytes into an RGBA texture. The checks run from cheap to costly, byte count,
 * signature, then the dimensions in the header, so an oversized picture is refused before its
 * pixels are decoded. load_texture() reads a file, passes it through the same checks and puts the
 * path in front of the error.
 */
#include "engine/ui/texture.hpp"

#include <cstring>
#include <fstream>
#include <iterator>

// Debian's libstb carries the implementation.
#include <stb_image.h>

namespace engine {

namespace {

// 32 MiB, which also keeps the byte count within the int that the decoder takes.
constexpr std::size_t max_picture_bytes = 32u << 20;

bool is_png(const std::uint8_t* b, std::size_t n) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested first, so memcmp does not read past a short buffer.
    return n >= 8 && std::memcmp(b, sig, 8) == 0;
}
bool is_jpeg(const std::uint8_t* b, std::size_t n) { return n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

}  // namespace

std::shared_ptr<Texture> decode_texture(const std::uint8_t* bytes, std::size_t size, std::string& error, int max_side) {
    error.clear();
    if (!bytes || size == 0) {
        error = "picture: no data";
        return nullptr;
    }
    if (size > max_picture_bytes) {
        error = "picture: " + std::to_string(size) + " bytes is more than the " + std::to_string(max_picture_bytes) +
                " allowed";
        return nullptr;
    }
    // Only the two formats pictures come in; the decoder's other formats stay out of reach.
    if (!is_png(bytes, size) && !is_jpeg(bytes, size)) {
        error = "picture: not a PNG or JPEG file";
        return nullptr;
    }
    const int len = int(size);
    int w = 0, h = 0, channels = 0;
    // Reads the dimensions without decoding the pixels.
    if (!stbi_info_from_memory(bytes, len, &w, &h, &channels)) {
        error = std::string("picture: unreadable (") + (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")";
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > max_side || h > max_side) {
        error = "picture: " + std::to_string(w) + " x " + std::to_string(h) + " pixels is outside 1.." +
                std::to_string(max_side) + " on a side";
        return nullptr;
    }
    // The last argument asks for four channels whatever the file holds, which matches the w * h *
    // 4 bytes that set_pixels() requires; `channels` still reports the file's own count.
    stbi_uc* px = stbi_load_from_memory(bytes, len, &w, &h, &channels, 4);
    if (!px) {
        error = std::string("picture: damaged (") + (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")";
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    // Copies the pixels, so the decoder's buffer can be released right after. Widening before
    // multiplying keeps the product out of int arithmetic.
    tex->set_pixels(w, h, std::vector<std::uint8_t>(px, px + std::size_t(w) * std::size_t(h) * 4));
    stbi_image_free(px);
    return tex;
}

std::shared_ptr<Texture> load_texture(const std::filesystem::path& file, std::string& error, int max_side) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot be read";
        return nullptr;
    }
    if (size > max_picture_bytes) {
        error = file.string() + ": too large for a picture";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    // If the file cannot be opened this stays empty, and decode_texture() reports that there is no
    // data.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto tex = decode_texture(bytes.data(), bytes.size(), error, max_side);
    if (!tex) error = file.string() + ": " + error;
    return tex;
}

}  // namespace engine
