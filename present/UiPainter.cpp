/*
 * Draws the game's immediate-mode GUI through a Dear ImGui context of its own, used purely as a
 * source of draw lists. paint() opens a frame, walks the GUI items in order, turns them into
 * filled boxes, outlines, pictures and text, and closes the frame; draw_data() then hands the
 * result to a renderer. The drawing helpers append to list_, which is set only during paint(), so
 * they must not be called outside it. Coordinates are game-screen pixels from the top left, and
 * scale_ sizes the decorations and the text.
 */
#include "present/UiPainter.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/gui.hpp"
#include "engine/runtime.hpp"

namespace present {

namespace {
ImU32 rgba(engine::Vec4 c) {
    // Clamped, then rounded to the nearest step: 0.5 gives 128, and 1 gives 255.
    auto ch = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(ch(c.x), ch(c.y), ch(c.z), ch(c.w));
}
}  // namespace

UiPainter::UiPainter() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (previous) ImGui::SetCurrentContext(previous);
}

UiPainter::~UiPainter() { ImGui::DestroyContext(context_); }

// Leaves this painter's context current, which the callers here rely on.
ImFontAtlas& UiPainter::font_atlas() {
    ImGui::SetCurrentContext(context_);
    return *ImGui::GetIO().Fonts;
}

void UiPainter::init(const std::filesystem::path& content_dir, engine::Log& log) {
    log_ = &log;
    atlas_.build(font_atlas(), content_dir, log);
}

void UiPainter::paint(engine::Runtime& runtime, const Viewport& vp, int drawable_width, int drawable_height) {
    ImGui::SetCurrentContext(context_);
    // A first paint without init() builds the atlas here. It has to happen before NewFrame, since
    // ImGui locks the font atlas during a frame.
    if (!log_) init(runtime.content_dir(), runtime.log());
    ImGuiIO& io = ImGui::GetIO();
    // At least 1 by 1, so a window shrunk to nothing still gives a valid frame.
    io.DisplaySize = ImVec2(float(std::max(1, drawable_width)), float(std::max(1, drawable_height)));
    // ImGui requires a positive time step; the items drawn here do not depend on its length.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    list_ = ImGui::GetBackgroundDrawList();
    // Sizes are designed for a height of 720: at 1080 the scale is 1.5 and 16-pixel text becomes
    // 24.
    scale_ = vp.h > 0 ? float(vp.h) / 720.0f : 1.0f;
    // Everything is drawn in game-screen pixels; the viewport offset is applied when rendering.
    list_->PushClipRect(ImVec2(0, 0), ImVec2(float(vp.w), float(vp.h)), false);
    paint_gui(runtime);
    list_->PopClipRect();
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    // The viewport's y counts from the bottom, ImGui's from the top. With a drawable height of
    // 1080, y = 60 and h = 900, the top margin is 120. Renderers subtract DisplayPos, so the
    // negative offset moves game pixel (0, 0) to the viewport's corner.
    float top = float(drawable_height - vp.y - vp.h);
    data->DisplayPos = ImVec2(-float(vp.x), -top);
    // The list belongs to the finished frame, so the pointer is dropped with it.
    list_ = nullptr;
}

ImDrawData* UiPainter::draw_data() const {
    // The caller's context is put back, so asking for the data does not disturb another ImGui
    // user.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImDrawData* d = ImGui::GetDrawData();
    ImGui::SetCurrentContext(previous);
    return d;
}

int UiPainter::command_count() const {
    ImDrawData* d = draw_data();
    // Before the first paint there is no valid data, and the count is 0.
    if (!d || !d->Valid) return 0;
    int n = 0;
    for (int i = 0; i < d->CmdListsCount; ++i)
        for (const ImDrawCmd& cmd : d->CmdLists[i]->CmdBuffer)
            if (!cmd.UserCallback && cmd.ElemCount > 0) ++n;
    return n;
}

void UiPainter::fill(float x, float y, float w, float h, engine::Vec4 color, float rounding) {
    if (color.w <= 0 || w <= 0 || h <= 0) return;
    list_->AddRectFilled(ImVec2(x, y), ImVec2(x + w, y + h), rgba(color), rounding);
}

void UiPainter::outline(float x, float y, float w, float h, engine::Vec4 color, float rounding, float thickness) {
    if (color.w <= 0 || w <= 0 || h <= 0) return;
    list_->AddRect(ImVec2(x, y), ImVec2(x + w, y + h), rgba(color), rounding, 0, thickness);
}

void UiPainter::picture(std::string_view name, float x, float y, float w, float h, engine::Vec4 tint) {
    if (tint.w <= 0 || w <= 0 || h <= 0) return;
    // Pictures live in the same atlas texture as the glyphs, so a name only selects a UV
    // rectangle, and neighbouring pictures and text need no texture change.
    const PictureUv& uv = atlas_.picture(name, log_);
    list_->AddImage(font_atlas().TexID, ImVec2(x, y), ImVec2(x + w, y + h), ImVec2(uv.u0, uv.v0), ImVec2(uv.u1, uv.v1),
                    rgba(tint));
}

void UiPainter::text(std::string_view s, float x, float y, float w, float h, float size, engine::Vec4 color,
                     HAlign ha, VAlign va, bool wrap) {
    if (s.empty() || color.w <= 0 || size <= 0) return;
    ImFont* font = atlas_.font_for(size, s);
    if (!font) return;
    const char* b = s.data();
    const char* e = b + s.size();
    float wrap_width = wrap && w > 0 ? w : 0.0f;
    // Lines are aligned one by one, so centred paragraphs stay centred.
    float line_h = size;
    // The whole block is measured first, wrapping included, because middle and bottom alignment
    // need its height: a 40-pixel block in a box of 100 starts 30 below the top when centred.
    float total_h = font->CalcTextSizeA(size, 1e9f, wrap_width, b, e).y;
    float cy = va == VAlign::top ? y : va == VAlign::middle ? y + (h - total_h) * 0.5f : y + h - total_h;
    const char* line = b;
    while (line < e) {
        const char* end = nullptr;
        const char* next = nullptr;
        const char* nl = static_cast<const char*>(memchr(line, '\n', std::size_t(e - line)));
        const char* para_end = nl ? nl : e;
        if (wrap_width > 0) {
            // The wrap function wants a scale, not a pixel size: text of 24 from a font built at
            // 32 gives 0.75.
            end = font->CalcWordWrapPositionA(size / font->FontSize, line, para_end, wrap_width);
            if (end == line) end = para_end > line ? line + 1 : para_end;  // a single over-wide glyph
            next = end;
            while (next < para_end && (*next == ' ')) ++next;
            // The newline is consumed only once its paragraph is used up, so a wrapped line does
            // not swallow it and an explicit break does not add an extra blank line.
            if (next == para_end && nl) next = nl + 1;
        } else {
            end = para_end;
            next = nl ? nl + 1 : e;
        }
        float lw = font->CalcTextSizeA(size, 1e9f, 0, line, end).x;
        float lx = ha == HAlign::left ? x : ha == HAlign::center ? x + (w - lw) * 0.5f : x + w - lw;
        // Whole-pixel positions keep the glyphs sharp.
        list_->AddText(font, size, ImVec2(std::floor(lx), std::floor(cy)), rgba(color), line, end);
        cy += line_h;
        // Guards against an endless loop if a pass makes no progress.
        if (next <= line) break;
        line = next;
    }
}

void UiPainter::push_clip(float x, float y, float w, float h) {
    // The last argument intersects with the clip already in force, so a nested area cannot draw
    // outside its parent. Each push needs a matching pop_clip() before the frame ends.
    list_->PushClipRect(ImVec2(x, y), ImVec2(x + w, y + h), true);
}

void UiPainter::pop_clip() { list_->PopClipRect(); }

void UiPainter::paint_gui(engine::Runtime& runtime) {
    engine::Gui& gui = runtime.gui();
    const engine::Input& input = runtime.input();
    // The input's y counts from the bottom and is flipped to match the GUI: at a screen height of
    // 720, a mouse y of 700 becomes 20.
    engine::Vec2 mouse(input.mouse_position().x, input.screen_size().y - input.mouse_position().y);
    const float s = scale_;
    const float text_size = 16 * s;
    const engine::Vec4 white{1, 1, 1, 1};
    // Later items are painted over earlier ones. Their rectangles are used as they are; only text,
    // corners and insets are scaled.
    for (const engine::Gui::Item& item : gui.drawing()) {
        const engine::GuiRect& r = item.rect;
        switch (item.kind) {
            case engine::Gui::Kind::button: {
                // A locked pointer has no meaningful position, so it neither highlights nor
                // presses a button.
                bool over = r.contains(mouse) && !input.pointer_locked();
                bool down = over && input.mouse_button(0);
                engine::Vec4 face = down ? engine::Vec4(0.16f, 0.17f, 0.2f, 0.95f)
                                    : over ? engine::Vec4(0.36f, 0.38f, 0.44f, 0.95f)
                                           : engine::Vec4(0.26f, 0.27f, 0.32f, 0.92f);
                if (!item.picture.empty()) {
                    // A picture replaces the plain face, so its states are shown differently: a
                    // darker tint when pressed, a faint white veil when hovered.
                    picture(item.picture, r.x, r.y, r.w, r.h, down ? engine::Vec4(0.7f, 0.7f, 0.7f, 1) : white);
                    if (over && !down) fill(r.x, r.y, r.w, r.h, {1, 1, 1, 0.15f}, 4 * s);
                } else {
                    fill(r.x, r.y, r.w, r.h, face, 4 * s);
                }
                // Never thinner than one pixel, so the border survives on small screens.
                outline(r.x, r.y, r.w, r.h, {0.7f, 0.72f, 0.78f, 0.9f}, 4 * s, std::max(1.0f, s));
                // Text is capped at 80% of the button's height: at scale 1 a 15-pixel button gets
                // 12-pixel text instead of 16.
                text(item.text, r.x + 4 * s, r.y, r.w - 8 * s, r.h, std::min(text_size, r.h * 0.8f), white,
                     HAlign::center, VAlign::middle);
                break;
            }
            case engine::Gui::Kind::label:
                text(item.text, r.x, r.y, r.w, r.h, text_size, white, HAlign::left, VAlign::top);
                break;
            case engine::Gui::Kind::box:
                fill(r.x, r.y, r.w, r.h, {0, 0, 0, 0.55f}, 4 * s);
                outline(r.x, r.y, r.w, r.h, {0.6f, 0.6f, 0.65f, 0.8f}, 4 * s);
                text(item.text, r.x, r.y + 2 * s, r.w, r.h, text_size, white, HAlign::center, VAlign::top);
                break;
            case engine::Gui::Kind::picture: picture(item.picture, r.x, r.y, r.w, r.h); break;
        }
    }
}

}  // namespace present
