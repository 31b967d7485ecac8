#pragma once
// Reading colours back from a captured window picture.

#include <cstdint>

#include "present/screenshot.hpp"

struct Rgb {
    int r, g, b;
};

// The colour at pixel (x, y), rows counted from the top.
inline Rgb rgb_at(const present::Image& img, int x, int y) {
    const std::uint8_t* p = img.pixel(x, y);
    return {p[0], p[1], p[2]};
}
