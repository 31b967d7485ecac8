#pragma once
// A picture on the interface: a sprite (a content picture by name, or a region of a texture)
// tinted by the colour, drawn whole (simple) or in part (filled: a loading bar, a countdown
// ring, a health bar).
//
// Fill methods and what the origin means:
//   horizontal   0 = fills from the left, 1 = from the right
//   vertical     0 = from the bottom, 1 = from the top
//   radial90     around a corner: 0 = bottom left, 1 = top left, 2 = top right, 3 = bottom right
//   radial180    around the middle of an edge: 0 = bottom, 1 = left, 2 = top, 3 = right
//   radial360    around the centre, starting towards: 0 = bottom, 1 = right, 2 = top, 3 = left
// Radial fills turn clockwise when `fill_clockwise` is set.

#include <array>
#include <cstddef>

#include "engine/ui/graphic.hpp"
#include "engine/ui/texture.hpp"

namespace engine {

enum class ImageType { simple, filled };
enum class FillMethod { horizontal, vertical, radial90, radial180, radial360 };

class Image : public Graphic {
public:
    Sprite sprite;  // empty: a plain rectangle of `color`
    ImageType type = ImageType::simple;
    FillMethod fill_method = FillMethod::radial360;
    int fill_origin = 0;
    bool fill_clockwise = true;
    bool preserve_aspect = false;

    // 0..1; values outside are clamped.
    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float amount);

    // The content picture of that name.
    void set_picture(std::string name) { sprite = Sprite(std::move(name)); }
    const std::string& picture() const { return sprite.name; }

    // The visible part as a polygon in the unit square of the rectangle (0..1, origin bottom
    // left; also the sprite's uv within its region), to be drawn as a fan from point 0.
    // A simple image gives its four corners; an empty fill gives no points.
    struct FillPolygon {
        std::array<Vec2, 8> points{};
        std::size_t count = 0;
    };
    FillPolygon fill_polygon() const;

private:
    float fill_amount_ = 1;
};

}  // namespace engine
