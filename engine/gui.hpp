#pragma once
// Immediate-mode interface. Components draw in on_gui(Gui&): a button call returns true in the
// frame in which it was clicked. Rectangles are canvas pixels with the origin at the top left of
// the screen's canvas (y down; canvas_size() across, 1280 x 720 on a 16:9 screen, see
// engine/ui/canvas_space.hpp), transformed by the current scale and origin (set_scale,
// set_origin). Everything drawn in a frame is listed, in screen pixels, for the window and tools.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/transform.hpp"

namespace engine {

struct GuiRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// How the window paints the layer; tools that check what a screen shows read the same values.
namespace gui_look {
inline constexpr Vec4 button_face{0.26f, 0.27f, 0.32f, 0.92f};
inline constexpr Vec4 box_fill{0, 0, 0, 0.55f};
inline constexpr Vec4 shade_fill{0, 0, 0, 0.6f};
inline constexpr Vec4 text_colour{1, 1, 1, 1};
inline constexpr float text_size = 16;  // canvas pixels
// A picture button's caption sits on a dark strip along its foot, this share of its height.
inline constexpr Vec4 caption_strip{0, 0, 0, 0.7f};
inline constexpr float caption_strip_share = 0.28f;
}  // namespace gui_look

class Gui {
public:
    enum class Kind { button, label, box, picture, shade };
    struct Item {
        Kind kind;
        GuiRect rect;  // screen pixels, top-left origin
        std::string text;
        std::string picture;
        bool cancel = false;       // the layer's back button
        bool first_focus = false;  // the keys' focus starts here, not on the layer's first button
        int layer = 0;
    };

    bool button(GuiRect r, std::string_view text);
    // A button that Esc or a controller's B presses too (the layer's way back or out).
    bool cancel_button(GuiRect r, std::string_view text);
    // A question's safe answer: a cancel button that the keys' focus takes first, so Enter or A
    // pressed once too often never takes the step the question asks about.
    bool safe_cancel_button(GuiRect r, std::string_view text);
    bool picture_button(GuiRect r, std::string_view picture, std::string_view text = {});
    void label(GuiRect r, std::string_view text);
    void box(GuiRect r, std::string_view text = {});
    void picture(GuiRect r, std::string_view picture);
    // Dims what lies under it and takes the pointer there: behind a dialog that must be answered.
    void shade(GuiRect r);
    // What is drawn after it lies over what lower layers draw, whenever that is drawn (reset to
    // 0 each frame): adverts and purchase confirmations lie over the game's own screens.
    void set_layer(int layer) { layer_ = layer; }
    // Scale applied to every rectangle drawn after it (reset each frame).
    void set_scale(Vec2 scale) { scale_ = scale; }
    // Where a rectangle at (0, 0) lands on the canvas, for what is drawn after it (reset each frame).
    void set_origin(Vec2 top_left) { origin_ = top_left; }
    // The screen's canvas in canvas pixels: what a full-screen rectangle spans.
    Vec2 canvas_size() const;

    // --- used by the runtime, the window and tools ---
    void begin_frame();  // the previous frame's items become the listed ones
    void end_frame();    // the frame's items in the order they lie, lower layers first
    const std::vector<Item>& items() const { return shown_; }  // drawn in the last complete frame
    const std::vector<Item>& drawing() const { return items_; }
    // The topmost box, button or picture of drawing() under a screen point (top-left origin),
    // or nullptr. The window draws this layer over the interface, so it takes the pointer there.
    const Item* item_at(Vec2 top_left_point) const;
    // Clicks the button showing `text` when it is next drawn.
    void queue_click(std::string text) { queued_text_ = std::move(text); }
    bool click_pending() const { return queued_text_.has_value(); }
    // Clicks the button drawn under this screen point (top-left origin) next, if it is the
    // topmost item there (a box or a shade over a button takes the click).
    void queue_click_at(Vec2 top_left_point) { queued_point_ = top_left_point; }
    // True when the last queued text click found its button.
    bool last_text_click_hit() const { return text_hit_; }
    Vec2 screen_size{1280, 720};

private:
    GuiRect map(GuiRect r) const;
    bool take_click(const Item& item);
    void push(Item item);
    bool pushed_button(Item item);

    std::vector<Item> items_, shown_, over_;  // over_: this frame's items of layers above 0
    int layer_ = 0;
    std::optional<Item> click_target_;  // the button that lay on top at the clicked point
    bool blocked_ = false;              // a box, picture or shade lay on top there
    Vec2 scale_{1, 1};
    Vec2 origin_{0, 0};
    std::optional<std::string> queued_text_, active_text_;
    std::optional<Vec2> queued_point_, active_point_;
    bool text_hit_ = false;
};

}  // namespace engine
