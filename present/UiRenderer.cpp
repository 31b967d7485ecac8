/*
 * Runs Dear ImGui's OpenGL 3 back end: init starts it, new_frame and render pass each frame to it,
 * and the destructor stops it. Until init succeeds ready_ stays false and the others do nothing.
 */
#include "present/UiRenderer.hpp"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

namespace present {

UiRenderer::~UiRenderer() {
    // The back end's state hangs on the current ImGui context, so nothing is shut down once that
    // is gone.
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
    ready_ = true;
    return true;
}

void UiRenderer::new_frame() {
    if (ready_) ImGui_ImplOpenGL3_NewFrame();
}

int UiRenderer::render(ImDrawData* data) {
    if (!ready_ || !data || !data->Valid) return 0;
    ImGui_ImplOpenGL3_RenderDrawData(data);
    // User callbacks and empty commands are left out of the count.
    int calls = 0;
    for (int i = 0; i < data->CmdListsCount; ++i)
        for (const ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer)
            if (!cmd.UserCallback && cmd.ElemCount > 0) ++calls;
    return calls;
}

}  // namespace present
