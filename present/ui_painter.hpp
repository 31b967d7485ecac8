#pragma once
// Paints the interface over the scene: the engine's immediate-mode items (buttons, labels,
// boxes, pictures) and the interface widgets, in canvas order, into one Dear ImGui draw list
// that shares the UiAtlas texture. Needs no GL; the UiRenderer draws the result.

#include <cstdint>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/transform.hpp"
#include "engine/ui/layout_check.hpp"
#include "present/letterbox.hpp"
#include "present/text_layout.hpp"
#include "present/ui_atlas.hpp"

struct ImDrawData;
struct ImFont;
struct ImDrawList;
struct ImGuiContext;

namespace engine {
class Runtime;
class Log;
class Graphic;
class RectTransform;
struct Rect;
struct Texture;
}  // namespace engine

namespace present {

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Loads the font and the content's pictures into the atlas.
    void init(const std::filesystem::path& content_dir, engine::Log& log);
    ImFontAtlas& font_atlas();
    UiAtlas& atlas() { return atlas_; }

    // Builds this frame's interface for the game picture `viewport` inside a drawable area of
    // `drawable_width` x `drawable_height` pixels.
    void paint(engine::Runtime& runtime, const Viewport& viewport, int drawable_width, int drawable_height);
    ImDrawData* draw_data() const;
    // Draw commands of the last paint (what the renderer will issue).
    int command_count() const;

    // A picture made while playing (a photograph of a 3D set) shown wherever the picture `name`
    // is asked for, in place of the content's picture of that name.
    void set_rendered(const std::string& name, std::shared_ptr<const engine::Texture> texture);
    const engine::Texture* rendered(std::string_view name) const;
    // What the checks of engine/ui/layout_check.hpp need to know of the window's looks: the size
    // of a text as it is set (canvas pixels in, canvas pixels out) and a picture's colour at a
    // point (uv from its bottom left). Needs init(), no GL.
    engine::Vec2 measure_text(std::string_view text, float size, float wrap_width);
    engine::Vec4 picture_colour(std::string_view name, engine::Vec2 uv);
    engine::layout::Looks looks();

    // Textures in memory (raw images, sprites cut from downloaded sheets) drawn this frame. In
    // the draw data their texture id is kTextureKeyBase + index; the renderer swaps in its own.
    static constexpr std::uintptr_t kTextureKeyBase = std::uintptr_t(1) << 40;
    // The ring around the control the keys' focus is on: a cyan that no marker of the interface
    // uses (the newest level's glow, the coins and the hints are yellow), so it never reads as a
    // second focus, and bright enough to stand out 3:1 from the dark pages under it.
    static constexpr engine::Vec4 kFocusColour{0.3f, 0.9f, 1.0f, 1};
    const std::vector<std::shared_ptr<const engine::Texture>>& textures() const { return textures_; }

    // --- drawing in game-screen pixels (top-left origin), used while painting ---
    void fill(float x, float y, float w, float h, engine::Vec4 color, float rounding = 0);
    void outline(float x, float y, float w, float h, engine::Vec4 color, float rounding = 0, float thickness = 1);
    void picture(std::string_view name, float x, float y, float w, float h, engine::Vec4 tint = {1, 1, 1, 1});
    void text(std::string_view text, float x, float y, float w, float h, float size, engine::Vec4 color,
              HAlign h_align = HAlign::left, VAlign v_align = VAlign::top, bool wrap = true);
    void push_clip(float x, float y, float w, float h);
    void pop_clip();
    // The game screen scale: pixels of the viewport per canvas pixel.
    float canvas_scale() const { return scale_; }

private:
    void paint_gui(engine::Runtime& runtime);
    void paint_widgets();
    void paint_graphic(engine::Graphic& g, engine::RectTransform& r, const engine::Rect* clip);
    // Canvas pixels (origin bottom left) to game-screen pixels (origin top left).
    engine::Vec2 to_screen(engine::Vec2 canvas) const;
    // The keys' focus (engine/ui/navigator.hpp), over everything.
    void paint_focus(engine::Runtime& runtime);
    // Breaks `s` into lines_ as it is set at `size`, wrapped at `wrap_width` (0: at line breaks only).
    void set_lines(ImFont& font, const TextMetrics& metrics, std::string_view s, float size, float wrap_width);
    void* texture_key(const std::shared_ptr<const engine::Texture>& texture);
    std::vector<std::shared_ptr<const engine::Texture>> textures_;
    // Looked up by the names pictures are drawn with, without making a string each time.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::shared_ptr<const engine::Texture>, NameHash, std::equal_to<>> rendered_;
    Viewport viewport_;
    ImGuiContext* context_ = nullptr;
    ImDrawList* list_ = nullptr;
    UiAtlas atlas_;
    engine::Log* log_ = nullptr;
    float scale_ = 1;
    // Kept between texts, so a steady frame lays out its texts without allocating.
    struct UiPainterLine {
        std::size_t begin, end;
        bool right_to_left;
    };
    std::vector<UiPainterLine> lines_;
    std::vector<TextSpan> spans_;
    std::vector<PlacedGlyph> placed_;
};

}  // namespace present
