/*
 * Draws the painter's data with OpenGL, first swapping each key for a texture in memory with the
 * GL texture that holds its pixels. Those GL textures are cached in uploaded_ from frame to frame
 * and dropped once out of use. init() has to succeed first; until then new_frame() and render() do
 * nothing.
 */
#include "present/ui_renderer.hpp"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "engine/ui/texture.hpp"
#include "present/ui_painter.hpp"
#include "present/gl.hpp"

namespace present {

UiRenderer::~UiRenderer() {
    // Deleting textures needs the GL context still current, so destroy the renderer before it.
    for (auto& [key, u] : uploaded_) glDeleteTextures(1, &u.gl);
    if (ready_ && ImGui::GetCurrentContext()) ImGui_ImplOpenGL3_Shutdown();
}

bool UiRenderer::init(std::string& error) {
    if (!ImGui::GetCurrentContext()) {
        error = "no interface context";
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the interface renderer could not start";
        return false;
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size_);
    ready_ = true;
    return true;
}

void UiRenderer::new_frame() {
    if (ready_) ImGui_ImplOpenGL3_NewFrame();
}

unsigned UiRenderer::upload(const std::shared_ptr<const engine::Texture>& t) {
    Uploaded& u = uploaded_[t.get()];
    // The cache is keyed by address, which a new texture can reuse after an old one is freed.
    // Comparing the weak pointer catches that, and the version catches changed pixels.
    if (u.gl && u.texture.lock() == t && u.version == t->version) {
        u.last_frame = frame_;
        return u.gl;
    }
    if (!u.gl) glGenTextures(1, &u.gl);
    u.texture = t;
    u.version = t->version;
    u.last_frame = frame_;
    glBindTexture(GL_TEXTURE_2D, u.gl);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (t->width <= max_size_ && t->height <= max_size_)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
    return u.gl;
}

int UiRenderer::render(ImDrawData* data, const std::vector<std::shared_ptr<const engine::Texture>>& textures) {
    if (!ready_ || !data || !data->Valid) return 0;
    ++frame_;
    int calls = 0;
    for (int i = 0; i < data->CmdListsCount; ++i)
        for (ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer) {
            auto key = reinterpret_cast<std::uintptr_t>(cmd.TextureId);
            // GL names are 32-bit and so lie below the key base of 2^40, which keeps atlas ids and
            // already swapped ids from being taken for keys.
            if (key >= UiPainter::kTextureKeyBase && key - UiPainter::kTextureKeyBase < textures.size())
                cmd.TextureId = reinterpret_cast<ImTextureID>(std::uintptr_t(upload(textures[key - UiPainter::kTextureKeyBase])));
            if (!cmd.UserCallback && cmd.ElemCount > 0) ++calls;
        }
    ImGui_ImplOpenGL3_RenderDrawData(data);
    // Textures no frame has drawn for a while (their owners may be gone) are let go.
    for (auto it = uploaded_.begin(); it != uploaded_.end();) {
        // Runs after the draw, which still needs these textures. One last drawn in frame 10 goes
        // in frame 131, when the difference first exceeds 120.
        if (frame_ - it->second.last_frame > 120 || it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.gl);
            it = uploaded_.erase(it);
        } else {
            ++it;
        }
    }
    return calls;
}

}  // namespace present
