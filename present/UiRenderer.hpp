#pragma once
// Draws the UiPainter's draw data with OpenGL 3.3 (Dear ImGui's GL3 back end from Debian).

#include <string>

struct ImDrawData;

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
    // Returns the GL draw calls issued.
    int render(ImDrawData* data);

private:
    bool ready_ = false;
};

}  // namespace present
