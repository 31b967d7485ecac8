#pragma once
// A picture drawn straight from a texture in memory: a downloaded promotion picture, or a
// content picture loaded with load_texture() (engine/ui/texture.hpp).

#include <memory>

#include "engine/ui/graphic.hpp"
#include "engine/ui/texture.hpp"

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<const Texture> texture;  // empty: drawn as a plain rectangle of `color`
    Rect uv_rect{{0, 0}, {1, 1}};            // part of the texture shown, 0..1, origin bottom left
};

}  // namespace engine
