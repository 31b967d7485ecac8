#pragma once
// The surfaces' textures as one array for the GPU: a layer per engine::Surface (the first,
// "plain", is white), then the sky's cloud cover. Read from <content>/generated/textures/NAME.png, made at build time; a
// missing or damaged one is replaced by white and named in `problems`. No GL here.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/model.hpp"

namespace present {

struct SurfaceImages {
    static constexpr int kSide = 256;
    static constexpr int kCloudLayer = int(engine::kSurfaceCount);
    static constexpr int kLayers = kCloudLayer + 1;

    std::vector<std::uint8_t> rgba;  // kLayers x kSide x kSide x 4
    // What each layer is multiplied by so its average brightness is 1: the texture adds grain,
    // the model's colour keeps its tone.
    std::array<float, kLayers> gain{};
    std::vector<std::string> problems;

    static std::filesystem::path folder(const std::filesystem::path& content_dir);
    static SurfaceImages load(const std::filesystem::path& folder);
};

}  // namespace present
