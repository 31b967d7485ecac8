/*
 * Loads the surface pictures and the cloud cover into one block of equal-sized layers, with a
 * brightness gain for each. A layer that fails to load or has the wrong size adds a line to
 * problems and loading goes on, so the result is always complete.
 */
#include "present/surface_textures.hpp"

#include <cstring>

#include "engine/ui/texture.hpp"

namespace present {

namespace fs = std::filesystem;

fs::path SurfaceImages::folder(const fs::path& content_dir) { return content_dir / "generated" / "textures"; }

SurfaceImages SurfaceImages::load(const fs::path& dir) {
    SurfaceImages s;
    const std::size_t layer_bytes = std::size_t(kSide) * kSide * 4;
    // Every layer starts white with gain 1; layer 0 and the skipped ones stay so.
    s.rgba.assign(layer_bytes * kLayers, 255);
    s.gain.fill(1.0f);
    for (int layer = 1; layer < kLayers; ++layer) {
        std::string name = layer == kCloudLayer ? "clouds" : engine::surface_name(engine::Surface(layer));
        std::string error;
        auto tex = engine::load_texture(dir / (name + ".png"), error, 1024);
        if (!tex) {
            s.problems.push_back(name + ": " + error);
            continue;
        }
        // The copy below takes exactly layer_bytes, so any other size must stop here.
        if (tex->width != kSide || tex->height != kSide) {
            s.problems.push_back(name + ": " + std::to_string(tex->width) + " x " + std::to_string(tex->height) +
                                 " pixels, not " + std::to_string(kSide) + " x " + std::to_string(kSide));
            continue;
        }
        std::memcpy(&s.rgba[layer_bytes * std::size_t(layer)], tex->rgba.data(), layer_bytes);
        double sum = 0;
        for (std::size_t i = 0; i < layer_bytes; i += 4)
            sum += (0.3 * tex->rgba[i] + 0.59 * tex->rgba[i + 1] + 0.11 * tex->rgba[i + 2]) / 255.0;
        double mean = sum / double(kSide * kSide);
        // A mean of 0.25 gives gain 4. Nearly black layers keep 1, as the inverse would be huge or
        // infinite.
        s.gain[std::size_t(layer)] = mean > 0.05 ? float(1 / mean) : 1.0f;
    }
    return s;
}

}  // namespace present
