/*
 * Checks a screen by geometry and colour sums, without rendering it. check_screen() first flattens
 * widgets and immediate-mode items into one back-to-front list, then groups the pressable ones
 * into controls. It samples a grid of points on each control to see where a press would land, and
 * compares the areas of the controls that can be reached. Last it takes the texts and works out
 * where their ink lies, what hides it and how it stands out from the layers beneath. The later
 * passes rely on the order of that list.
 */
#include "engine/ui/layout_check.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/draw_order.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace engine::layout {

namespace {

// One thing drawn, back to front: a widget graphic or an item of the immediate-mode layer.
struct LayoutDrawn {
    Graphic* graphic = nullptr;  // nullptr: an immediate-mode item
    RectTransform* rect_transform = nullptr;
    const Gui::Item* item = nullptr;
    Rect rect;             // bounding rectangle, canvas pixels
    std::optional<Rect> clip;
    Vec4 colour{1};
    // A widget's place, worked out once: the checks ask for it at many points.
    Mat4 to_local{1};  // canvas to the element's own space
    float z = 0;
    Rect local;        // its rectangle in its own space
    bool collapsed = false;
    const Text* text = nullptr;
    const Image* image = nullptr;
    const RawImage* raw = nullptr;
};

// A canvas point in the element's own space.
Vec2 layout_local(const LayoutDrawn& d, Vec2 p) {
    // The canvas point gets the element's own world depth before it goes through the matrix, since
    // a point at another depth could land elsewhere in a tilted element.
    const Vec4 l = d.to_local * Vec4(p.x, p.y, d.z, 1);
    return {l.x, l.y};
}

std::string layout_path(const GameObject& o) {
    std::string path = o.name();
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// The names are picked by the number of the kind, so their order has to follow Gui::Kind and a new
// kind needs a name here. An item without text goes by its picture.
std::string layout_item_name(const Gui::Item& item) {
    static constexpr std::array<const char*, 5> kinds{"button", "label", "box", "picture", "shade"};
    return std::string("immediate-mode ") + kinds[std::size_t(item.kind)] + " \"" +
           (item.text.empty() ? item.picture : item.text) + "\"";
}

std::string layout_number(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", double(v));
    return b;
}

std::string layout_rect_text(const Rect& r) {
    return "(" + layout_number(r.min.x) + ", " + layout_number(r.min.y) + ")-(" + layout_number(r.max.x) + ", " +
           layout_number(r.max.y) + ")";
}

// The clip and the rectangles of immediate-mode items are in canvas space. A widget is tested in
// its own space, because a turned element covers less than its bounding rectangle.
bool layout_inside(const LayoutDrawn& d, Vec2 p) {
    if (d.clip && !d.clip->contains(p)) return false;
    if (!d.rect_transform) return d.rect.contains(p);
    if (d.collapsed) return false;  // a collapsed element covers nothing
    const Vec2 l = layout_local(d, p);
    return std::isfinite(l.x) && std::isfinite(l.y) && d.local.contains(l);
}

// Whether `p` lies on the visible part of a filled image.
bool layout_in_fill(const Image& img, Vec2 uv) {
    if (img.type != ImageType::filled) return true;
    const Image::FillPolygon poly = img.fill_polygon();
    if (poly.count < 3) return false;
    // A fan from point 0: inside one of its triangles.
    auto side = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (std::size_t i = 1; i + 1 < poly.count; ++i) {
        const Vec2 a = poly.points[0], b = poly.points[i], c = poly.points[i + 1];
        const float d1 = side(a, b, uv), d2 = side(b, c, uv), d3 = side(c, a, uv);
        // A point is outside a triangle when it lies left of one edge and right of another; either
        // winding works. For a left half fill, uv (0.75, 0.5) gives -0.75, -0.25 and 0.5 in the
        // first triangle: mixed signs, so outside.
        const bool neg = d1 < -1e-6f || d2 < -1e-6f || d3 < -1e-6f, pos = d1 > 1e-6f || d2 > 1e-6f || d3 > 1e-6f;
        if (!(neg && pos)) return true;
    }
    return false;
}

Vec4 layout_texture_pixel(const Texture& t, Vec2 uv) {
    // Without usable pixels the answer is white, which leaves the colour it is multiplied with
    // unchanged.
    if (t.width <= 0 || t.height <= 0 || t.rgba.size() != std::size_t(t.width) * std::size_t(t.height) * 4) return Vec4(1);
    const int x = std::clamp(int(uv.x * float(t.width)), 0, t.width - 1);
    // The clamp keeps the bottom edge inside: with 4 rows, uv.y 0 gives row 4, cut to 3, while
    // uv.y 0.9 gives row 0.
    const int y = std::clamp(int((1 - uv.y) * float(t.height)), 0, t.height - 1);  // rows from the top
    const std::uint8_t* px = &t.rgba[(std::size_t(y) * std::size_t(t.width) + std::size_t(x)) * 4];
    return Vec4(px[0], px[1], px[2], px[3]) / 255.0f;
}

// One colour over another, both with straight alpha: what the two add together.
Vec4 layout_stack(Vec4 top, Vec4 under) {
    // Half-opaque black over opaque white gives a = 1 and a mid grey. The sum is divided by `a` to
    // get back to straight alpha, so two fully transparent colours must leave early.
    const float a = top.w + under.w * (1 - top.w);
    if (a <= 0) return Vec4(0);
    return {(Vec3(top) * top.w + Vec3(under) * under.w * (1 - top.w)) / a, a};
}

// The colour a drawn thing adds at `p` (alpha 0 where it does not reach).
Vec4 layout_colour_at(const LayoutDrawn& d, Vec2 p, const Looks& looks) {
    if (!d.rect.contains(p) || !layout_inside(d, p)) return Vec4(0);
    if (d.item) {
        switch (d.item->kind) {
            case Gui::Kind::box: return gui_look::box_fill;
            case Gui::Kind::shade: return gui_look::shade_fill;
            case Gui::Kind::button:
                if (d.item->picture.empty()) return gui_look::button_face;
                [[fallthrough]];
            case Gui::Kind::picture: {
                const Vec2 uv = (p - d.rect.min) / glm::max(d.rect.size(), Vec2(1e-3f));
                const Vec4 c = looks.picture ? looks.picture(d.item->picture, uv) : Vec4(1);
                // A picture button's caption strip along its foot.
                if (d.item->kind == Gui::Kind::button && !d.item->text.empty() && uv.y < gui_look::caption_strip_share)
                    return layout_stack(gui_look::caption_strip, c);
                return c;
            }
            case Gui::Kind::label: return Vec4(0);
        }
    }
    if (d.text) return Vec4(0);  // glyphs cover too little to count as ground
    const Rect& local = d.local;
    const Vec2 uv = (layout_local(d, p) - local.min) / glm::max(local.size(), Vec2(1e-3f));
    Vec4 c = d.colour;
    if (const Image* img = d.image) {
        if (!layout_in_fill(*img, uv)) return Vec4(0);
        const Sprite& sp = img->sprite;
        if (sp.texture) {
            Vec2 tuv = uv;
            if (!sp.region.empty() && sp.texture->width > 0 && sp.texture->height > 0) {
                const Vec2 size(float(sp.texture->width), float(sp.texture->height));
                // The region is in texture pixels: from x 32 to 64 in a texture 128 wide, uv.x 0.5
                // reads at 48 / 128 = 0.375.
                tuv = (sp.region.min + uv * sp.region.size()) / size;
            }
            c *= layout_texture_pixel(*sp.texture, tuv);
        } else if (!sp.name.empty() && looks.picture) {
            c *= looks.picture(sp.name, uv);
        }
    } else if (const RawImage* raw = d.raw) {
        if (raw->texture) c *= layout_texture_pixel(*raw->texture, raw->uv_rect.min + uv * raw->uv_rect.size());
    }
    return c;
}

// Unlike layout_stack() this takes `under` as opaque and gives an opaque result, which lets layers
// be laid one by one on a solid ground.
Vec4 layout_over(Vec4 top, Vec4 under) {
    const float a = std::clamp(top.w, 0.0f, 1.0f);
    return {Vec3(top) * a + Vec3(under) * (1 - a), 1};
}

bool layout_descends(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

const GameObject* layout_object(const LayoutDrawn& d) { return d.graphic ? &d.graphic->game_object() : nullptr; }

std::string layout_name(const LayoutDrawn& d) {
    return d.graphic ? layout_path(d.graphic->game_object()) : layout_item_name(*d.item);
}

// A grid of n x m points inside `r`, away from its edges.
template <class F>
void layout_grid(const Rect& r, int n, int m, F&& f) {
    // The points are the centres of the cells: 6 columns on a width of 60 give x = 5, 15 and so on
    // to 55.
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i)
            f(Vec2(r.min.x + r.width() * (float(i) + 0.5f) / float(n), r.min.y + r.height() * (float(j) + 0.5f) / float(m)));
}

Rect layout_grow(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

bool layout_off_screen(const Rect& r, Vec2 screen) {
    constexpr float slack = 0.5f;
    return r.min.x < -slack || r.min.y < -slack || r.max.x > screen.x + slack || r.max.y > screen.y + slack;
}

// Something the player presses, made of one or more drawn parts. The pointers to LayoutDrawn go
// into the list in check_screen() and hold as long as that list does not move its elements.
struct LayoutControl {
    const GameObject* object = nullptr;  // nullptr: an immediate-mode button
    const LayoutDrawn* item = nullptr;
    Rect area;                           // the press area: its raycast graphics, clipped
    std::vector<const LayoutDrawn*> parts;
    std::string name;
    bool live = false;
};

// The caption of a control: the first text below it.
std::string layout_caption(const GameObject& o) {
    if (auto* t = o.get<Text>(); t && !t->text.empty()) return t->text;
    for (const GameObject* c : o.transform().children()) {
        if (!c->active_in_hierarchy()) continue;
        std::string s = layout_caption(*c);
        if (!s.empty()) return s;
    }
    return {};
}

}  // namespace

std::string_view fault_name(Fault f) {
    switch (f) {
        case Fault::overlap: return "overlap";
        case Fault::covered: return "covered";
        case Fault::off_screen: return "off screen";
        case Fault::text_too_big: return "text too big";
        case Fault::low_contrast: return "low contrast";
    }
    return "?";
}

std::string Finding::describe() const {
    std::string s = std::string(fault_name(fault)) + ": " + subject;
    if (!other.empty()) s += " / " + other;
    if (!detail.empty()) s += " (" + detail + ")";
    return s;
}

// Relative luminance as in WCAG: each channel is taken out of its sRGB curve before the weighted
// sum. Black gives 0, white 1; alpha is ignored.
float luminance(Vec4 c) {
    auto lin = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.x) + 0.7152f * lin(c.y) + 0.0722f * lin(c.z);
}

float contrast(Vec4 a, Vec4 b) {
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, equal colours 1.
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Results are in canvas pixels. Both functions in `looks` may be empty; without `measure` a text
// comes out needing no room, so its ink has no extent.
Report check_screen(Runtime& runtime, const Looks& looks, const Options& options) {
    Report report;
    const Vec2 screen_px = runtime.input().screen_size();
    const CanvasMapping mapping = canvas_mapping(screen_px);
    report.screen = mapping.extent;

    // Everything drawn, back to front.
    std::vector<LayoutDrawn> drawn;
    for_each_graphic([&](Graphic& g, RectTransform& r, const Rect* clip) {
        LayoutDrawn d;
        d.graphic = &g;
        d.rect_transform = &r;
        d.rect = r.canvas_rect();
        if (clip) d.clip = *clip;
        d.colour = g.display_color();
        const Transform& t = r.transform();
        const Vec3 s = t.lossy_scale();
        // A zero scale has no inverse, so `to_local` is meaningless here and layout_inside() has
        // to stop before using it.
        d.collapsed = s.x == 0 || s.y == 0;
        d.to_local = t.world_to_local();
        d.z = t.position().z;
        d.local = r.local_rect();
        d.text = dynamic_cast<const Text*>(&g);
        d.image = dynamic_cast<const Image*>(&g);
        d.raw = dynamic_cast<const RawImage*>(&g);
        drawn.push_back(d);
    });
    const std::vector<Gui::Item>& items = runtime.gui().drawing();
    // These go in after the widgets because the layer lies over the canvases; the loops below that
    // walk back from the end count on it. The entries point into `items`.
    for (const Gui::Item& item : items) {
        LayoutDrawn d;
        d.item = &item;
        // Screen pixels (top-left origin) to canvas pixels (bottom-left origin).
        const Vec2 a = mapping.to_canvas({item.rect.x, screen_px.y - item.rect.y - item.rect.h});
        // On a screen 720 high, an item at y 20 and 40 high has its lower edge at 720 - 20 - 40 =
        // 660, which is the corner mapped above. The size needs just the scale.
        d.rect = Rect::from_size(a, Vec2(item.rect.w, item.rect.h) / mapping.scale);
        drawn.push_back(d);
    }

    // The controls: raycast graphics grouped by the object their presses go to.
    std::vector<LayoutControl> controls;
    // Controls keep pointers into `drawn`, so nothing may be added to it from here on.
    for (const LayoutDrawn& d : drawn) {
        if (d.item) {
            if (d.item->kind != Gui::Kind::button) continue;
            LayoutControl c;
            c.item = &d;
            c.area = d.rect;
            c.parts.push_back(&d);
            c.name = layout_item_name(*d.item);
            controls.push_back(c);
            continue;
        }
        if (!d.graphic->raycast_target) continue;
        // A label and a background on one button lead to the same handler and so become parts of
        // one control. A target without a handler makes no control.
        GameObject* handler = pointer_handler(&d.graphic->game_object());
        if (!handler) continue;
        Rect area = d.clip ? d.clip->intersect(d.rect) : d.rect;
        if (area.empty()) continue;
        auto it = std::find_if(controls.begin(), controls.end(), [&](const LayoutControl& c) { return c.object == handler; });
        if (it == controls.end()) {
            LayoutControl c;
            c.object = handler;
            c.name = layout_path(*handler);
            controls.push_back(c);
            // push_back may have moved the array, so the iterator is taken anew.
            it = controls.end() - 1;
        }
        it->area = layout_grow(it->area, area);
        it->parts.push_back(&d);
    }

    // What a press at a point hits, as the event system finds it: the topmost raycast target
    // drawn there (the drawn list is back to front, viewports' clips included).
    auto hit_at = [&](Vec2 p) -> GameObject* {
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
            if (it->graphic && it->graphic->raycast_target && it->rect.contains(p) && layout_inside(*it, p))
                return &it->graphic->game_object();
        return nullptr;
    };
    // The items are at the end of the list, so the walk back stops at the first widget. Labels let
    // a press through.
    auto gui_item_over = [&](Vec2 p) -> const LayoutDrawn* {
        // The topmost immediate-mode box, button or picture at p, as the event system sees it.
        for (auto it = drawn.rbegin(); it != drawn.rend() && it->item; ++it)
            if (it->item->kind != Gui::Kind::label && it->rect.contains(p)) return &*it;
        return nullptr;
    };

    // Which controls a press reaches, and what covers the rest of them.
    for (LayoutControl& c : controls) {
        int reached = 0, missed = 0;
        std::string cover;
        layout_grid(c.area, 6, 4, [&](Vec2 p) {
            bool on_part = false;
            // The area is the bounding box of the parts, so it may hold gaps between them; points
            // there count neither as reached nor as missed.
            for (const LayoutDrawn* part : c.parts) on_part = on_part || layout_inside(*part, p);
            if (!on_part) return;
            if (c.item) {
                // An immediate-mode button: only a later item of its layer lies over it.
                const LayoutDrawn* over = nullptr;
                // Walks from the top down to the button itself without stopping early, so `over`
                // ends up as the nearest item above it.
                for (auto it = drawn.rbegin(); it != drawn.rend() && &*it != c.item; ++it)
                    if (it->item && it->item->kind != Gui::Kind::label && it->rect.contains(p)) over = &*it;
                if (!over) ++reached;
                else {
                    ++missed;
                    if (cover.empty()) cover = layout_name(*over);
                }
                return;
            }
            if (const LayoutDrawn* over = gui_item_over(p)) {
                ++missed;
                if (cover.empty()) cover = layout_name(*over);
                return;
            }
            GameObject* hit = hit_at(p);
            GameObject* to = pointer_handler(hit);
            // A hit on something inside the control counts as reached even when another handler
            // takes it: a button in a scroll view does not cover that scroll view.
            if (to == c.object || (hit && layout_descends(hit, c.object))) {
                ++reached;
            } else {
                ++missed;
                if (cover.empty()) cover = hit ? layout_path(*hit) : "nothing";
            }
        });
        // One point is enough. A control with none is dropped without a finding, so a button
        // wholly behind a dialog raises nothing; with 18 of 24 points reached it is reported as
        // covered at 6 of 24.
        c.live = reached > 0;
        if (c.live && missed > 0)
            report.findings.push_back({Fault::covered, c.name, cover, std::to_string(missed) + " of " +
                                                                          std::to_string(reached + missed) + " points"});
    }

    // Overlaps between controls a player can press, and controls past the screen's edge.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const LayoutControl& a = controls[i];
        if (!a.live) continue;
        report.controls.push_back({a.name, a.area, a.object ? layout_caption(*a.object) : a.item->item->text});
        if (layout_off_screen(a.area, report.screen))
            report.findings.push_back({Fault::off_screen, a.name, {}, layout_rect_text(a.area)});
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const LayoutControl& b = controls[j];
            if (!b.live) continue;
            // Nested controls share an area by their nature, like a button in a scroll view, so
            // they are no overlap.
            if (a.object && b.object && (layout_descends(a.object, b.object) || layout_descends(b.object, a.object))) continue;
            const Rect o = a.area.intersect(b.area);
            // Neighbours that touch or share a rounding sliver pass. Areas from x 0 to 100 and 90
            // to 190, both 40 high, give 10 x 40 px.
            if (o.width() > 1 && o.height() > 1)
                report.findings.push_back({Fault::overlap, a.name, b.name,
                                           layout_number(o.width()) + " x " + layout_number(o.height()) + " px"});
        }
    }

    // Texts: seen unless a layer hides them; then their fit, their place and their contrast.
    for (std::size_t index = 0; index < drawn.size(); ++index) {
        const LayoutDrawn& d = drawn[index];
        std::string text;
        float size = 0;
        Vec4 colour;
        Rect box = d.rect;
        int align = int(TextAnchor::middle_center);
        bool wrap = true;
        if (d.item) {
            if (d.item->text.empty() || d.item->kind == Gui::Kind::picture || d.item->kind == Gui::Kind::shade) continue;
            text = d.item->text;
            colour = gui_look::text_colour;
            size = gui_look::text_size;
            if (d.item->kind == Gui::Kind::button) {
                if (!d.item->picture.empty()) box.max.y = box.min.y + box.height() * gui_look::caption_strip_share;
                size = std::min(size, box.height() * 0.8f);
                box = {box.min + Vec2(4, 0), box.max - Vec2(4, 0)};
            } else {
                align = d.item->kind == Gui::Kind::box ? int(TextAnchor::upper_center) : int(TextAnchor::upper_left);
            }
        } else if (auto* t = dynamic_cast<Text*>(d.graphic)) {
            text = t->text;
            colour = d.colour;
            // Font sizes are in the element's own units. At scale 0.5 a box of 100 x 20 offers
            // room of 200 x 40, and a fitted size of 30 there is 15 on the canvas. A zero scale
            // gives size 0 and is skipped below.
            const float lossy = std::abs(d.rect_transform->transform().lossy_scale().y);
            const Vec2 room = lossy > 0 ? box.size() / lossy : Vec2(0);
            size = lossy * (looks.measure ? fitted_font_size(*t, room, looks.measure) : t->font_size);
            align = int(t->alignment);
            wrap = t->wrap;
        } else {
            continue;
        }
        if (colour.w <= 0.02f || size <= 0 || text.find_first_not_of(" \n\t") == std::string::npos) continue;
        const Vec2 need = looks.measure ? looks.measure(text, size, wrap ? box.width() : 0) : Vec2(0);
        // The ink: the block of lines where the alignment puts it.
        const float w = std::min(need.x, box.width()), h = std::min(need.y, box.height());
        // The anchor's number holds the column in its remainder by 3 and the row in its quotient,
        // so this depends on the order of TextAnchor. 5 means column 2, row 1: with ink 40 wide in
        // a box from 0 to 100, x0 is 60.
        const float x0 = align % 3 == 0 ? box.min.x : align % 3 == 1 ? box.center().x - w / 2 : box.max.x - w;
        const float y1 = align / 3 == 0 ? box.max.y : align / 3 == 1 ? box.center().y + h / 2 : box.min.y + h;
        Rect ink{{x0, y1 - h}, {x0 + w, y1}};
        if (d.clip) ink = d.clip->intersect(ink);
        if (ink.empty()) continue;

        // Hidden where a later layer, not part of the text, is opaque enough.
        const GameObject* self = layout_object(d);
        int seen = 0, hidden = 0;
        std::string cover;
        std::vector<Vec2> points;
        layout_grid(ink, 5, 3, [&](Vec2 p) {
            const LayoutDrawn* over = nullptr;
            for (std::size_t k = index + 1; k < drawn.size() && !over; ++k) {
                const LayoutDrawn& e = drawn[k];
                if (e.text) continue;
                if (self && e.graphic && layout_descends(&e.graphic->game_object(), self)) continue;
                if (layout_colour_at(e, p, looks).w >= options.hiding_alpha) over = &e;
            }
            if (over) {
                ++hidden;
                if (cover.empty()) cover = layout_name(*over);
            } else {
                ++seen;
                points.push_back(p);
            }
        });
        // A text hidden at all sampled points counts as not shown, so it is neither listed nor
        // judged.
        if (seen == 0) continue;
        const std::string name = d.graphic ? layout_path(d.graphic->game_object()) : layout_item_name(*d.item);
        report.texts.push_back({name, ink, text});
        if (hidden > 0)
            report.findings.push_back(
                {Fault::covered, name, cover, std::to_string(hidden) + " of " + std::to_string(seen + hidden) + " points"});
        // Judged by `need`, because the ink has been cut to the box and would fit in every case.
        // One pixel is left for rounding.
        if (need.x > box.width() + 1 || need.y > box.height() + 1)
            report.findings.push_back({Fault::text_too_big, name, "\"" + text + "\"",
                                       "needs " + layout_number(need.x) + " x " + layout_number(need.y) + ", has " +
                                           layout_number(box.width()) + " x " + layout_number(box.height())});
        if (layout_off_screen(ink, report.screen))
            report.findings.push_back({Fault::off_screen, name, "\"" + text + "\"", layout_rect_text(ink)});

        // Contrast against what lies under the ink, over a black and a white world.
        float worst = 1e9f;
        // Both worlds matter where the ground lets light through: white text on a half-opaque
        // black panel has 21:1 over black but about 4.0:1 over white, and the lower one counts.
        for (const Vec4 world : {Vec4(0, 0, 0, 1), Vec4(1, 1, 1, 1)}) {
            for (Vec2 p : points) {
                Vec4 ground = world;
                // An immediate-mode box or button draws its own face under its text.
                const std::size_t under = d.item ? index + 1 : index;
                // Runs from the back forwards, since each layer is blended onto the result of
                // those behind it.
                for (std::size_t k = 0; k < under; ++k) ground = layout_over(layout_colour_at(drawn[k], p, looks), ground);
                const Vec4 ink_colour = layout_over(colour, ground);
                worst = std::min(worst, contrast(ink_colour, ground));
            }
        }
        if (worst < options.min_contrast)
            report.findings.push_back({Fault::low_contrast, name, "\"" + text + "\"", layout_number(worst) + ":1"});
    }
    return report;
}

}  // namespace engine::layout
