/*
 * Turns one frame of interface into a Dear ImGui draw list. A frame goes through paint(), which
 * makes the painter's own ImGui context current, lays down the widgets, then the immediate-mode
 * items, then the focus ring, and shifts the finished data to where the viewport sits. The drawing
 * helpers in between work in viewport pixels with y downwards and write to list_, which is set
 * only while paint() runs. Textures held in memory enter the draw data as keys, indexes into
 * textures_ that hold for that frame alone. Text measuring and drawing share the same line
 * breaking and the same scratch buffers.
 */
#include "present/ui_painter.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/canvas_space.hpp"
#include "engine/ui/draw_order.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/texture.hpp"
#include "present/text_layout.hpp"

namespace present {

namespace {
// Channels are clamped to 0..1 and rounded to the nearest byte, so 0.5 gives int(127.5 + 0.5) =
// 128 and 1.7 gives 255.
ImU32 rgba(engine::Vec4 c) {
    auto ch = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(ch(c.x), ch(c.y), ch(c.z), ch(c.w));
}

// A baked font drawn at `size`, as the text layout measures it.
class UiPainterMetrics final : public TextMetrics {
public:
    // Glyph boxes are stored for the baked size, so a font baked at 32 and drawn at 16 has each
    // measure multiplied by 0.5.
    UiPainterMetrics(const ImFont& font, float size) : font_(font), scale_(size / font.FontSize) {}
    GlyphBox glyph(char32_t c) const override {
        // Code points past 0xFFFF are looked up as U+FFFD. text() makes the same swap when it
        // draws, so the measured width belongs to the glyph that is shown.
        const ImFontGlyph* g = font_.FindGlyph(ImWchar(c <= 0xFFFF ? c : 0xFFFD));
        if (!g) return {};
        return {g->AdvanceX * scale_, g->X0 * scale_, g->Y0 * scale_, g->X1 * scale_, g->Y1 * scale_};
    }

private:
    const ImFont& font_;
    float scale_;
};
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

// Leaves the painter's context current on return, unlike draw_data(), which puts the caller's
// context back.
ImFontAtlas& UiPainter::font_atlas() {
    ImGui::SetCurrentContext(context_);
    return *ImGui::GetIO().Fonts;
}

void UiPainter::init(const std::filesystem::path& content_dir, engine::Log& log) {
    // A set log_ also marks the painter as initialised: paint() calls init() itself when it is
    // still null.
    log_ = &log;
    atlas_.build(font_atlas(), content_dir, log);
}

void UiPainter::paint(engine::Runtime& runtime, const Viewport& vp, int drawable_width, int drawable_height) {
    ImGui::SetCurrentContext(context_);
    if (!log_) init(runtime.content_dir(), runtime.log());
    ImGuiIO& io = ImGui::GetIO();
    // The display is kept at least 1 x 1, so a minimised window with a zero-sized drawable still
    // gives a valid frame.
    io.DisplaySize = ImVec2(float(std::max(1, drawable_width)), float(std::max(1, drawable_height)));
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    // The background list belongs to no ImGui window, so nothing has to be opened or laid out
    // before drawing into it.
    list_ = ImGui::GetBackgroundDrawList();
    scale_ = engine::canvas_mapping({float(vp.w), float(vp.h)}).scale;
    // Everything is drawn in game-screen pixels; the viewport offset is applied when rendering.
    list_->PushClipRect(ImVec2(0, 0), ImVec2(float(vp.w), float(vp.h)), false);
    // to_screen() reads viewport_, so it has to be set before the widgets and the focus ring are
    // painted.
    viewport_ = vp;
    // Keys count from zero again each frame, so draw data must be rendered with the textures() of
    // the same paint. The list holds shared pointers, which keep those textures alive until the
    // next paint.
    textures_.clear();
    // Later calls cover earlier ones: immediate-mode items lie over widgets, and the focus ring
    // over both.
    paint_widgets();
    paint_gui(runtime);
    paint_focus(runtime);
    list_->PopClipRect();
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    // The viewport's y counts from the bottom of the drawable, ImGui's from the top. With a
    // drawable 1080 high and a viewport at y 100, 900 high, top is 80.
    float top = float(drawable_height - vp.y - vp.h);
    // The back end subtracts DisplayPos from what it draws, so the negative values move point (0,
    // 0) to the viewport's top left corner.
    data->DisplayPos = ImVec2(-float(vp.x), -top);
    list_ = nullptr;
}

// Borrows the painter's context for the lookup and restores whichever was current, even if that
// was none. The result belongs to the context and is replaced by the next frame.
ImDrawData* UiPainter::draw_data() const {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImDrawData* d = ImGui::GetDrawData();
    ImGui::SetCurrentContext(previous);
    return d;
}

// Skips callbacks and empty commands, the same test UiRenderer::render() uses for its count, so
// the two numbers agree for the same data.
int UiPainter::command_count() const {
    ImDrawData* d = draw_data();
    if (!d || !d->Valid) return 0;
    int n = 0;
    for (int i = 0; i < d->CmdListsCount; ++i)
        for (const ImDrawCmd& cmd : d->CmdLists[i]->CmdBuffer)
            if (!cmd.UserCallback && cmd.ElemCount > 0) ++n;
    return n;
}

void UiPainter::set_rendered(const std::string& name, std::shared_ptr<const engine::Texture> texture) {
    // A null texture is ignored and leaves an earlier picture of that name in place; a second
    // texture under one name replaces the first.
    if (texture) rendered_[name] = std::move(texture);
}

// The pointer is borrowed from the map's shared pointer, so don't keep it past a set_rendered()
// for the same name.
const engine::Texture* UiPainter::rendered(std::string_view name) const {
    if (rendered_.empty()) return nullptr;
    auto it = rendered_.find(name);
    return it == rendered_.end() ? nullptr : it->second.get();
}

void UiPainter::fill(float x, float y, float w, float h, engine::Vec4 color, float rounding) {
    // Fully transparent or empty shapes add no vertices, and negative sizes are dropped rather
    // than drawn inside out.
    if (color.w <= 0 || w <= 0 || h <= 0) return;
    list_->AddRectFilled(ImVec2(x, y), ImVec2(x + w, y + h), rgba(color), rounding);
}

void UiPainter::outline(float x, float y, float w, float h, engine::Vec4 color, float rounding, float thickness) {
    if (color.w <= 0 || w <= 0 || h <= 0) return;
    list_->AddRect(ImVec2(x, y), ImVec2(x + w, y + h), rgba(color), rounding, 0, thickness);
}

// A picture set with set_rendered() wins over the atlas picture of the same name. It fills its own
// texture and so takes uv 0 to 1, while an atlas picture takes only its part of the shared
// texture.
void UiPainter::picture(std::string_view name, float x, float y, float w, float h, engine::Vec4 tint) {
    if (tint.w <= 0 || w <= 0 || h <= 0) return;
    if (auto it = rendered_.find(name); it != rendered_.end()) {
        list_->AddImage(texture_key(it->second), ImVec2(x, y), ImVec2(x + w, y + h), ImVec2(0, 0), ImVec2(1, 1), rgba(tint));
        return;
    }
    const PictureUv& uv = atlas_.picture(name, log_);
    list_->AddImage(font_atlas().TexID, ImVec2(x, y), ImVec2(x + w, y + h), ImVec2(uv.u0, uv.v0), ImVec2(uv.u1, uv.v1),
                    rgba(tint));
}

// Fills lines_ with byte ranges into `s`, so they mean something only together with that same
// string. "ab\ncd" gives 0..2 and 3..5, the line break itself belonging to neither; "ab\n" gives
// only 0..2. The buffers are cleared, not freed, and so keep their capacity between calls.
void UiPainter::set_lines(ImFont& font, const TextMetrics& metrics, std::string_view s, float size, float wrap_width) {
    // Lines first: a paragraph that reads right to left is broken from its right end, any
    // other as Dear ImGui wraps words.
    lines_.clear();
    for (std::size_t begin = 0; begin <= s.size();) {
        std::size_t end = s.find('\n', begin);
        if (end == std::string_view::npos) end = s.size();
        const std::string_view para = s.substr(begin, end - begin);
        if (reads_right_to_left(para)) {
            spans_.clear();
            break_right_to_left(para, wrap_width, metrics, spans_);
            // The spans count from the start of the paragraph; adding `begin` turns them into
            // offsets into the whole string, like those of the other branches.
            for (const TextSpan& l : spans_) lines_.push_back({begin + l.begin, begin + l.end, true});
        } else if (wrap_width > 0 && !para.empty()) {
            const char* b = para.data();
            const char* e = b + para.size();
            for (const char* line = b; line < e;) {
                const char* stop = font.CalcWordWrapPositionA(size / font.FontSize, line, e, wrap_width);
                // Moving on by at least one byte keeps the loop from standing still.
                if (stop == line) stop = line + 1;  // a single over-wide glyph
                lines_.push_back({begin + std::size_t(line - b), begin + std::size_t(stop - b), false});
                // Spaces at a wrap point are dropped, so the next line doesn't start with a gap
                // and spaces at the end of a paragraph don't make a line of their own.
                line = stop;
                while (line < e && *line == ' ') ++line;
            }
        } else {
            lines_.push_back({begin, end, false});
        }
        if (end == s.size()) break;
        begin = end + 1;
        if (begin == s.size()) break;  // a closing line break adds no line
    }
}

// Breaks the text into lines, places the glyphs of each and writes them as quads straight into the
// draw list. Nothing here clips, so text too long or too tall for the box runs past it.
void UiPainter::text(std::string_view s, float x, float y, float w, float h, float size, engine::Vec4 color,
                     HAlign ha, VAlign va, bool wrap) {
    if (s.empty() || color.w <= 0 || size <= 0) return;
    ImFont* font = atlas_.font_for(size, s);
    if (!font) return;
    const UiPainterMetrics metrics(*font, size);
    const float wrap_width = wrap && w > 0 ? w : 0.0f;
    set_lines(*font, metrics, s, size, wrap_width);
    // Lines are aligned one by one, so centred paragraphs stay centred; a right-to-left line
    // set to the left starts at the right edge, where it is read from.
    const float line_h = size;
    // Each line is `size` high. Two lines of 20 in a box 100 high, set to the middle, start (100 -
    // 40) / 2 = 30 below its top.
    const float total_h = line_h * float(lines_.size());
    float cy = va == VAlign::top ? y : va == VAlign::middle ? y + (h - total_h) * 0.5f : y + h - total_h;
    const float scale = size / font->FontSize;
    const ImU32 col = rgba(color);
    for (const UiPainterLine& line : lines_) {
        const float lw = place_line(s.substr(line.begin, line.end - line.begin), metrics, placed_);
        const HAlign a = line.right_to_left && ha == HAlign::left ? HAlign::right : ha;
        // Each line starts on a whole pixel to keep its glyphs crisp. `cy` itself stays unrounded,
        // so the rounding doesn't add up from line to line.
        const float lx = std::floor(a == HAlign::left ? x : a == HAlign::center ? x + (w - lw) * 0.5f : x + w - lw);
        const float ly = std::floor(cy);
        for (const PlacedGlyph& p : placed_) {
            const ImFontGlyph* g = font->FindGlyph(ImWchar(p.c <= 0xFFFF ? p.c : 0xFFFD));
            if (!g || !g->Visible) continue;
            const float gx = lx + p.x, gy = ly + p.y;
            // One quad takes six indices and four vertices, and PrimRectUV writes into space that
            // must be reserved first. Invisible glyphs such as spaces were skipped above and take
            // none.
            list_->PrimReserve(6, 4);
            list_->PrimRectUV(ImVec2(gx + g->X0 * scale, gy + g->Y0 * scale), ImVec2(gx + g->X1 * scale, gy + g->Y1 * scale),
                              ImVec2(g->U0, g->V0), ImVec2(g->U1, g->V1), col);
        }
        cy += line_h;
    }
}

// Uses the same line breaking and placing as text(), so the size matches what is drawn: the widest
// line by `size` times the number of lines, 60 for three lines at 20. It overwrites lines_ and
// placed_, so it must not be called while text() is walking them.
engine::Vec2 UiPainter::measure_text(std::string_view s, float size, float wrap_width) {
    ImGui::SetCurrentContext(context_);
    ImFont* font = s.empty() || size <= 0 ? nullptr : atlas_.font_for(size, s);
    if (!font) return {0, 0};
    const UiPainterMetrics metrics(*font, size);
    set_lines(*font, metrics, s, size, wrap_width);
    float width = 0;
    for (const UiPainterLine& line : lines_)
        width = std::max(width, place_line(s.substr(line.begin, line.end - line.begin), metrics, placed_));
    return {width, size * float(lines_.size())};
}

engine::Vec4 UiPainter::picture_colour(std::string_view name, engine::Vec2 uv) {
    // The pixel count must match width x height x 4 before anything is indexed; otherwise the
    // atlas picture of that name is sampled instead.
    if (const engine::Texture* t = rendered(name); t && t->width > 0 && t->height > 0 &&
                                                  t->rgba.size() == std::size_t(t->width) * std::size_t(t->height) * 4) {
        // A photograph of a 3D set, rows from the top.
        const int x = std::clamp(int(uv.x * float(t->width)), 0, t->width - 1);
        // uv.y counts from the bottom but rows from the top: 0.25 in a picture 100 high reads row
        // 75. uv.y = 0 would give row 100, one past the end, which the clamp brings back to 99.
        const int y = std::clamp(int((1 - uv.y) * float(t->height)), 0, t->height - 1);
        const std::uint8_t* px = &t->rgba[(std::size_t(y) * std::size_t(t->width) + std::size_t(x)) * 4];
        return engine::Vec4(px[0], px[1], px[2], px[3]) / 255.0f;
    }
    ImGui::SetCurrentContext(context_);
    unsigned char* pixels = nullptr;
    int tw = 0, th = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &tw, &th);
    const PictureUv& p = atlas_.picture(name, nullptr);
    // White stands in where there are no pixels to sample.
    if (!pixels || tw <= 0 || th <= 0 || p.width <= 0) return {1, 1, 1, 1};
    // Atlas uv has its origin at the top left; the picture's v1 is its bottom row.
    const float u = p.u0 + (p.u1 - p.u0) * std::clamp(uv.x, 0.0f, 1.0f);
    // Mixes from v1, the bottom row, up to v0, so uv.y = 0 lands at the foot of the picture, as it
    // does for a rendered one.
    const float v = p.v1 + (p.v0 - p.v1) * std::clamp(uv.y, 0.0f, 1.0f);
    const int x = std::clamp(int(u * float(tw)), 0, tw - 1), y = std::clamp(int(v * float(th)), 0, th - 1);
    const unsigned char* px = &pixels[(std::size_t(y) * std::size_t(tw) + std::size_t(x)) * 4];
    return engine::Vec4(px[0], px[1], px[2], px[3]) / 255.0f;
}

engine::layout::Looks UiPainter::looks() {
    // Both functions hold `this`, so the result must not outlive the painter.
    return {[this](std::string_view text, float size, float wrap) { return measure_text(text, size, wrap); },
            [this](std::string_view name, engine::Vec2 uv) { return picture_colour(name, uv); }};
}

void UiPainter::push_clip(float x, float y, float w, float h) {
    // The last argument intersects the new rectangle with the current one, so a nested clip can
    // shrink the visible area but not widen it. Each push needs its pop_clip().
    list_->PushClipRect(ImVec2(x, y), ImVec2(x + w, y + h), true);
}

void UiPainter::pop_clip() { list_->PopClipRect(); }

engine::Vec2 UiPainter::to_screen(engine::Vec2 canvas) const {
    engine::CanvasMapping m = engine::canvas_mapping({float(viewport_.w), float(viewport_.h)});
    engine::Vec2 p = m.to_screen(canvas);
    // Turns the y axis over: in a viewport 720 high, a point 100 above the bottom comes out 620
    // below the top.
    return {p.x, float(viewport_.h) - p.y};
}

// Gives a texture drawn several times in a frame the same key, so it is listed once. The search is
// linear, over the textures met so far this frame.
void* UiPainter::texture_key(const std::shared_ptr<const engine::Texture>& texture) {
    std::size_t i = 0;
    while (i < textures_.size() && textures_[i] != texture) ++i;
    if (i == textures_.size()) textures_.push_back(texture);
    return reinterpret_cast<void*>(kTextureKeyBase + i);
}

void UiPainter::paint_widgets() {
    engine::for_each_graphic(
        [this](engine::Graphic& g, engine::RectTransform& r, const engine::Rect* clip) { paint_graphic(g, r, clip); });
}

// Draws one widget, clipped to `clip` if there is one. The early returns come before push_clip(),
// and the paths after it all reach the pop at the end, which keeps the clip stack balanced.
void UiPainter::paint_graphic(engine::Graphic& g, engine::RectTransform& r, const engine::Rect* clip) {
    engine::Vec4 color = g.display_color();
    if (color.w <= 0) return;
    if (clip) {
        if (clip->empty()) return;
        // The y axis flips on the way to the screen, so the top left corner there comes from the
        // smallest x and the largest y on the canvas.
        engine::Vec2 a = to_screen({clip->min.x, clip->max.y}), b = to_screen({clip->max.x, clip->min.y});
        push_clip(a.x, a.y, b.x - a.x, b.y - a.y);
    }
    // Corners on screen: bottom left, top left, top right, bottom right.
    std::array<engine::Vec2, 4> k = r.canvas_corners();
    for (auto& c : k) c = to_screen(c);

    if (auto* text = dynamic_cast<engine::Text*>(&g)) {
        // Text is set upright in the box that encloses the four corners, even when the widget is
        // rotated.
        float x0 = std::min({k[0].x, k[1].x, k[2].x, k[3].x}), x1 = std::max({k[0].x, k[1].x, k[2].x, k[3].x});
        float y0 = std::min({k[0].y, k[1].y, k[2].y, k[3].y}), y1 = std::max({k[0].y, k[1].y, k[2].y, k[3].y});
        int a = int(text->alignment);
        // Alignments are numbered row by row, three to a row: 4 gives 4 % 3 = 1, centre, and 4 / 3
        // = 1, middle.
        HAlign ha = a % 3 == 0 ? HAlign::left : a % 3 == 1 ? HAlign::center : HAlign::right;
        VAlign va = a / 3 == 0 ? VAlign::top : a / 3 == 1 ? VAlign::middle : VAlign::bottom;
        const float lossy = std::abs(r.transform().lossy_scale().y);
        // The size is fitted in the text's own units and then scaled to the screen. At scale_ 2
        // and a widget scale of 1, a box 400 pixels wide is fitted as 200, and a fitted size of 20
        // is drawn at 40. A widget scale of zero gives size 0, for which text() draws nothing.
        const engine::Vec2 box = lossy > 0 && scale_ > 0 ? engine::Vec2(x1 - x0, y1 - y0) / (scale_ * lossy) : engine::Vec2(0);
        float size = engine::fitted_font_size(*text, box, [this](std::string_view s, float at, float wrap) {
                         return measure_text(s, at, wrap);
                     }) * scale_ * lossy;
        this->text(text->text, x0, y0, x1 - x0, y1 - y0, size, color, ha, va, text->wrap);
        // Bold is the same text drawn again a little to the right: 2 pixels at size 48, and never
        // less than 1.
        if (text->bold) this->text(text->text, x0 + std::max(1.0f, size / 24), y0, x1 - x0, y1 - y0, size, color, ha, va, text->wrap);
    } else {
        // Images and raw images: a fan over the visible part, with the picture's uv.
        ImTextureID tex = font_atlas().TexID;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // uv of the unit square's (0,0) and (1,1), top-left uv origin
        bool textured = false;
        engine::Image::FillPolygon poly;
        poly.count = 4;
        poly.points = {engine::Vec2(0, 0), engine::Vec2(0, 1), engine::Vec2(1, 1), engine::Vec2(1, 0)};
        // Points the uv at `region` of a texture in memory. Regions count from the bottom and rows
        // from the top, so a region from y 0.25 to 0.75 gives v0 = 0.75 and v1 = 0.25. On failure
        // nothing is changed, so `tex` still names the atlas for the fallback.
        auto from_texture = [&](const std::shared_ptr<const engine::Texture>& t, engine::Rect region) {
            if (!t || t->width <= 0 || t->height <= 0 || t->rgba.size() != std::size_t(t->width) * std::size_t(t->height) * 4)
                return false;
            tex = texture_key(t);
            u0 = region.min.x;
            u1 = region.max.x;
            v0 = 1 - region.min.y;
            v1 = 1 - region.max.y;
            textured = true;
            return true;
        };
        auto from_placeholder = [&]() {
            // A texture with no usable pixels (the downloader checks them; this is the last guard).
            const PictureUv& uv = atlas_.picture("", nullptr);
            u0 = uv.u0;
            u1 = uv.u1;
            v0 = uv.v1;
            v1 = uv.v0;
            textured = true;
        };
        auto from_picture = [&](const std::string& name) {
            if (auto it = rendered_.find(name); it != rendered_.end() && from_texture(it->second, {{0, 0}, {1, 1}})) return;
            const PictureUv& uv = atlas_.picture(name, log_);
            u0 = uv.u0;
            u1 = uv.u1;
            v0 = uv.v1;  // the picture's bottom row
            v1 = uv.v0;
            textured = true;
        };
        if (auto* image = dynamic_cast<engine::Image*>(&g)) {
            poly = image->fill_polygon();
            const engine::Sprite& sp = image->sprite;
            // A sprite's own texture comes before its name. With neither, the image stays
            // untextured and is painted in its plain colour.
            if (sp.texture) {
                engine::Rect region{{0, 0}, {1, 1}};
                // Sprite regions are in pixels: 64 to 128 across a sheet 256 wide becomes 0.25 to
                // 0.5. An empty region means the whole texture.
                if (!sp.region.empty() && sp.texture->width > 0 && sp.texture->height > 0) {
                    engine::Vec2 size(float(sp.texture->width), float(sp.texture->height));
                    region = {sp.region.min / size, sp.region.max / size};
                }
                if (!from_texture(sp.texture, region)) from_placeholder();
            } else if (!sp.name.empty()) {
                from_picture(sp.name);
            }
            if (image->preserve_aspect && textured && poly.count > 0) {
                // Shrink the rectangle to the picture's shape, centred.
                float pw = std::abs(u1 - u0), ph = std::abs(v1 - v0);
                if (sp.texture) {
                    // The uv span times the texture's size is the size in pixels of the part
                    // shown, so a sprite cut from a sheet keeps its own shape and not the sheet's.
                    pw *= float(sp.texture->width);
                    ph *= float(sp.texture->height);
                } else if (const engine::Texture* r = rendered(sp.name)) {
                    pw = float(r->width);
                    ph = float(r->height);
                } else {
                    const PictureUv& uv = atlas_.picture(sp.name);
                    pw = float(uv.width);
                    ph = float(uv.height);
                }
                float rw = glm::length(k[3] - k[0]), rh = glm::length(k[1] - k[0]);
                if (pw > 0 && ph > 0 && rw > 0 && rh > 0) {
                    // Only the side that is too long shrinks. A 200 x 100 picture in a 100 x 100
                    // rectangle has want 2 and have 1, so sx is 1 and sy 0.5, leaving 100 x 50
                    // around the same centre.
                    float want = pw / ph, have = rw / rh;
                    engine::Vec2 c = (k[0] + k[2]) * 0.5f;
                    float sx = want < have ? want / have : 1, sy = want < have ? 1 : have / want;
                    for (auto& p : k) p = c + engine::Vec2((p - c).x * sx, (p - c).y * sy);
                }
            }
        } else if (auto* raw = dynamic_cast<engine::RawImage*>(&g)) {
            // A raw image without a texture is drawn as a plain rectangle in its colour.
            if (raw->texture && !from_texture(raw->texture, raw->uv_rect)) from_placeholder();
        }
        if (poly.count >= 3) {
            ImU32 col = rgba(color);
            if (!textured) {
                // A plain rectangle samples the atlas's white pixel.
                ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
                // Both uv corners fall on the same spot, so every vertex samples white and the
                // vertex colour comes through unchanged.
                u0 = u1 = white.x;
                v0 = v1 = white.y;
            }
            list_->PushTextureID(tex);
            auto n = unsigned(poly.count);
            // A fan of n points has n - 2 triangles: four points take 6 indices, five take 9.
            list_->PrimReserve(int((n - 2) * 3), int(n));
            // Read after PrimReserve, which may restart the vertex numbering in a long list, and
            // before PrimWriteVtx, which moves it on.
            auto base = ImDrawIdx(list_->_VtxCurrentIdx);
            for (unsigned i = 0; i < n; ++i) {
                engine::Vec2 q = poly.points[i];
                // Maps the unit square along the rectangle's own bottom and left edges, so rotated
                // rectangles come out right too.
                engine::Vec2 pos = k[0] + (k[3] - k[0]) * q.x + (k[1] - k[0]) * q.y;
                list_->PrimWriteVtx(ImVec2(pos.x, pos.y), ImVec2(u0 + (u1 - u0) * q.x, v0 + (v1 - v0) * q.y), col);
            }
            // Triangles (0, 1, 2), (0, 2, 3) and so on share the first point, which fills the
            // shape properly only if the polygon is convex.
            for (unsigned i = 1; i + 1 < n; ++i) {
                list_->PrimWriteIdx(base);
                list_->PrimWriteIdx(ImDrawIdx(base + i));
                list_->PrimWriteIdx(ImDrawIdx(base + i + 1));
            }
            list_->PopTextureID();
        }
    }
    if (clip) pop_clip();
}

void UiPainter::paint_focus(engine::Runtime& runtime) {
    const std::optional<engine::Rect> r = runtime.ui_events().navigator().focus_rect();
    if (!r) return;
    // A bright ring edged dark on both sides: the bright band stands out from dark pages, the dark
    // edges from light buttons and from light things around them (the newest level's glow).
    const engine::Vec2 a = to_screen({r->min.x, r->max.y}), b = to_screen({r->max.x, r->min.y});
    // Strokes are centred on their outline, so the three bands meet without a gap: the inner edge
    // covers 0 to t outside the control, the bright band t to 3t, the outer edge 3t to 4t. At
    // scale 1, t is 3 and the ring reaches 12 pixels out.
    const float t = std::max(2.0f, 3 * scale_);
    constexpr engine::Vec4 edge{0, 0, 0, 0.8f};
    outline(a.x - 3.5f * t, a.y - 3.5f * t, b.x - a.x + 7 * t, b.y - a.y + 7 * t, edge, 8 * scale_, t);
    outline(a.x - 2 * t, a.y - 2 * t, b.x - a.x + 4 * t, b.y - a.y + 4 * t, kFocusColour, 6 * scale_, 2 * t);
    outline(a.x - t * 0.5f, a.y - t * 0.5f, b.x - a.x + t, b.y - a.y + t, edge, 4 * scale_, t);
}

void UiPainter::paint_gui(engine::Runtime& runtime) {
    engine::Gui& gui = runtime.gui();
    const engine::Input& input = runtime.input();
    // Item rectangles count y from the top and the mouse position from the bottom, so it is turned
    // over before the hover test.
    engine::Vec2 mouse(input.mouse_position().x, input.screen_size().y - input.mouse_position().y);
    const float s = scale_;
    const float text_size = engine::gui_look::text_size * s;
    const engine::Vec4 white = engine::gui_look::text_colour;
    for (const engine::Gui::Item& item : gui.drawing()) {
        const engine::GuiRect& r = item.rect;
        switch (item.kind) {
            case engine::Gui::Kind::button: {
                // A locked pointer hovers over nothing, so buttons then keep their resting look.
                bool over = r.contains(mouse) && !input.pointer_locked();
                bool down = over && input.mouse_button(0);
                // The face colour shows only on buttons without a picture. Those with one are
                // darkened by the tint when pressed and lightened by a thin white layer when
                // hovered.
                engine::Vec4 face = down ? engine::Vec4(0.16f, 0.17f, 0.2f, 0.95f)
                                    : over ? engine::Vec4(0.36f, 0.38f, 0.44f, 0.95f)
                                           : engine::gui_look::button_face;
                if (!item.picture.empty()) {
                    picture(item.picture, r.x, r.y, r.w, r.h, down ? engine::Vec4(0.7f, 0.7f, 0.7f, 1) : white);
                    if (over && !down) fill(r.x, r.y, r.w, r.h, {1, 1, 1, 0.15f}, 4 * s);
                } else {
                    fill(r.x, r.y, r.w, r.h, face, 4 * s);
                }
                outline(r.x, r.y, r.w, r.h, {0.7f, 0.72f, 0.78f, 0.9f}, 4 * s, std::max(1.0f, s));
                if (!item.picture.empty() && !item.text.empty()) {
                    // Under the picture its caption would be lost in it: a strip along the foot.
                    const float sh = r.h * engine::gui_look::caption_strip_share;
                    fill(r.x, r.y + r.h - sh, r.w, sh, engine::gui_look::caption_strip);
                    // The caption is capped at 80% of the strip's height, so a strip 20 high holds
                    // text of at most 16.
                    text(item.text, r.x + 4 * s, r.y + r.h - sh, r.w - 8 * s, sh, std::min(text_size, sh * 0.8f), white,
                         HAlign::center, VAlign::middle);
                } else {
                    text(item.text, r.x + 4 * s, r.y, r.w - 8 * s, r.h, std::min(text_size, r.h * 0.8f), white,
                         HAlign::center, VAlign::middle);
                }
                break;
            }
            case engine::Gui::Kind::label:
                text(item.text, r.x, r.y, r.w, r.h, text_size, white, HAlign::left, VAlign::top);
                break;
            case engine::Gui::Kind::box:
                fill(r.x, r.y, r.w, r.h, engine::gui_look::box_fill, 4 * s);
                outline(r.x, r.y, r.w, r.h, {0.6f, 0.6f, 0.65f, 0.8f}, 4 * s);
                // The title sits just inside the top edge, and the box's contents are separate
                // items drawn after it.
                text(item.text, r.x, r.y + 2 * s, r.w, r.h, text_size, white, HAlign::center, VAlign::top);
                break;
            case engine::Gui::Kind::picture: picture(item.picture, r.x, r.y, r.w, r.h); break;
            case engine::Gui::Kind::shade: fill(r.x, r.y, r.w, r.h, engine::gui_look::shade_fill); break;
        }
    }
}

}  // namespace present
