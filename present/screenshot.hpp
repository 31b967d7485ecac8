#pragma once
// Pictures of the window for tests and people.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace present {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]; }
};

// Reads the current GL framebuffer (what the next swap shows).
Image read_framebuffer(int width, int height);
// Writes a PNG; false with `error` set when the file cannot be written.
bool write_png(const Image& image, const std::filesystem::path& file, std::string& error);
// Reads a PNG or other picture file as RGBA; false with `error` set when it cannot.
bool read_picture(const std::filesystem::path& file, Image& out, std::string& error);

}  // namespace present
