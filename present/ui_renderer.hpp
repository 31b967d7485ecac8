#pragma once
// Draws the UiPainter's draw data with OpenGL 3.3 (Dear ImGui's GL3 back end from Debian), with
// the textures in memory that the frame uses uploaded once per version.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct ImDrawData;

namespace engine {
struct Texture;
}

namespace present {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs a current GL context and the painter's ImGui context current.
    bool init(std::string& error);
    // Before painting a frame: uploads the atlas the first time.
    void new_frame();
    // Returns the GL draw calls issued. `textures` are the painter's textures of this frame.
    int render(ImDrawData* data, const std::vector<std::shared_ptr<const engine::Texture>>& textures);
    std::size_t texture_count() const { return uploaded_.size(); }

private:
    struct Uploaded {
        std::weak_ptr<const engine::Texture> texture;
        unsigned gl = 0;
        std::uint64_t version = 0;
        std::uint64_t last_frame = 0;
    };
    unsigned upload(const std::shared_ptr<const engine::Texture>& texture);
    bool ready_ = false;
    int max_size_ = 0;
    std::uint64_t frame_ = 0;
    std::unordered_map<const engine::Texture*, Uploaded> uploaded_;
};

}  // namespace present
