/*
 * Moves a focus over the controls that can be pressed now and turns key and controller input into
 * moves, presses and cancels. process() reads the input and calls move(), submit() or cancel(),
 * which start with collect() to rebuild the lists of immediate-mode buttons and canvas controls.
 * valid_focus(), show_default() and the step functions read those lists, so collect() must run
 * before them. The focus is held either as an index and text (gui_index_, gui_focus_) or as
 * focus_, and gui_index_ below zero means the immediate-mode layer does not have it.
 */
#include "engine/ui/navigator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"

namespace engine {

namespace {

// Canvas y grows upwards, so up is +1. The default case is right.
Vec2 navigator_vector(NavDirection d) {
    switch (d) {
        case NavDirection::up: return {0, 1};
        case NavDirection::down: return {0, -1};
        case NavDirection::left: return {-1, 0};
        default: return {1, 0};
    }
}

// An object counts as below itself, and a null object is below nothing, so a hit test that found
// nothing can be passed in.
bool navigator_is_below(const GameObject* o, const GameObject& ancestor) {
    for (; o; o = o->transform().parent())
        if (o == &ancestor) return true;
    return false;
}

// The search starts at the parent, so a scroll view on the object itself is not its own view.
// Disabled views are passed over for the next one further out.
ScrollRect* navigator_scroll_view(const GameObject& o) {
    for (GameObject* p = o.transform().parent(); p; p = p->transform().parent())
        if (auto* s = p->get<ScrollRect>(); s && s->is_active_and_enabled()) return s;
    return nullptr;
}

// Picks the control a move goes to: the nearest of those in the focused one's row (for left
// and right) or column (for up and down), that is overlapping it across the direction; only
// when none lies that way, the nearest off it, counting its sideways offset twice.
struct navigator_pick {
    Rect from;
    Vec2 dir;
    int in_row = -1, off_row = -1;
    float in_row_along = 0, off_row_score = 0;

    // Moving right from a centre at x 100, a control in the row at x 400 wins over one at x 150
    // that lies off the row, because chosen() looks at the off-row pick only when the row is
    // empty.
    void consider(int index, const Rect& to) {
        const Vec2 d = to.center() - from.center();
        const float along = d.x * dir.x + d.y * dir.y;
        // Drops controls behind the focus, and those level with it to within a pixel, which would
        // otherwise count as lying in the direction.
        if (along <= 1) return;
        // The gap between the facing edges, not between centres: it stays 0 when the two
        // rectangles overlap or touch across the direction.
        float side = 0;
        if (dir.x != 0) {
            if (to.max.y < from.min.y) side = from.min.y - to.max.y;
            else if (to.min.y > from.max.y) side = to.min.y - from.max.y;
        } else {
            if (to.max.x < from.min.x) side = from.min.x - to.max.x;
            else if (to.min.x > from.max.x) side = to.min.x - from.max.x;
        }
        if (side <= 0) {
            if (in_row < 0 || along < in_row_along) {
                in_row = index;
                in_row_along = along;
            }
        } else if (const float score = along + 2 * side; off_row < 0 || score < off_row_score) {
            off_row = index;
            off_row_score = score;
        }
    }
    int chosen() const { return in_row >= 0 ? in_row : off_row; }
};

Rect navigator_rect(const Selectable& s) {
    const RectTransform* r = s.game_object().get<RectTransform>();
    return r ? r->canvas_rect() : Rect{};
}

}  // namespace

Navigator::Navigator(Runtime& runtime) : runtime_(runtime) {
    candidates_.reserve(64);
    layers_.reserve(64);
    canvases_.reserve(32);
    gui_buttons_.reserve(16);
}

Selectable* Navigator::focused() const { return gui_index_ < 0 ? focus_.get() : nullptr; }

// The index is checked again because candidates() and a refused focus() rebuild the button list
// without touching gui_index_, which may then point past its end.
std::optional<Rect> Navigator::focus_rect() const {
    if (!shown_) return std::nullopt;
    if (gui_index_ >= 0) {
        if (gui_index_ < int(gui_buttons_.size())) return gui_buttons_[std::size_t(gui_index_)].rect;
        return std::nullopt;
    }
    if (Selectable* s = focus_.get()) return navigator_rect(*s);
    return std::nullopt;
}

// Resuming does not bring the focus back: it stays hidden until a move, a submit or focus() shows
// it.
void Navigator::set_suspended(bool suspended) {
    suspended_ = suspended;
    if (suspended) shown_ = false;
}

// Only one point is tested, the control's centre, so a control whose edge is covered still counts.
// The hit may be a child such as a caption, hence the test for lying below the control.
bool Navigator::reachable(Selectable& s) const {
    GameObject& o = s.game_object();
    if (!o.active_in_hierarchy() || !s.is_active_and_enabled() || !s.interactable() || !s.navigable) return false;
    const RectTransform* r = o.get<RectTransform>();
    if (!r) return false;
    UiEvents& events = runtime_.ui_events();
    if (ScrollRect* view = navigator_scroll_view(o)) {
        // Off view in a scroll view: reachable while the view is.
        const Rect clip = view->clip_rect();
        if (!clip.contains(r->canvas_center())) {
            GameObject* hit = events.hit_test(clip.center());
            return hit && navigator_is_below(hit, view->game_object());
        }
    }
    GameObject* hit = events.hit_test(r->canvas_center());
    return hit && navigator_is_below(hit, o);
}

// An inactive object ends the walk for its whole subtree. Children with a canvas of their own are
// left out because collect() starts a separate walk at each canvas it lists, with that canvas's
// layer number.
void Navigator::collect_below(GameObject& o, int layer) {
    if (!o.active_in_hierarchy() || o.pending_destroy()) return;
    if (auto* s = o.get<Selectable>(); s && reachable(*s)) {
        candidates_.push_back(s);
        layers_.push_back(layer);
    }
    for (GameObject* child : o.transform().children())
        if (!child->get<Canvas>()) collect_below(*child, layer);
}

void Navigator::collect() {
    candidates_.clear();
    layers_.clear();
    gui_buttons_.clear();
    // The immediate-mode layer lies over everything.
    const Gui& gui = runtime_.gui();
    const Vec2 screen = runtime_.input().screen_size();
    const CanvasMapping mapping = canvas_mapping(screen);
    // Only the highest layer that draws buttons: what lies under it is covered (an advert over the
    // store's page).
    int gui_top = 0;
    for (const Gui::Item& item : gui.items())
        if (item.kind == Gui::Kind::button) gui_top = std::max(gui_top, item.layer);
    for (const Gui::Item& item : gui.items()) {
        if (item.kind != Gui::Kind::button || item.layer != gui_top) continue;
        // Top-left screen pixels to canvas pixels.
        const Vec2 a = mapping.to_canvas({item.rect.x, screen.y - item.rect.y - item.rect.h});
        const Vec2 b = mapping.to_canvas({item.rect.x + item.rect.w, screen.y - item.rect.y});
        // A button without text goes by its picture's name, and valid_focus() compares that same
        // string.
        gui_buttons_.push_back({item.text.empty() ? item.picture : item.text, Rect{a, b}, item.first_focus});
    }
    // Leaves candidates_ empty while immediate-mode buttons are up, so no canvas control can be
    // focused behind them.
    if (!gui_buttons_.empty()) return;
    // A copy: the hit tests below sort the event system's list again.
    const auto& order = runtime_.ui_events().canvases_in_draw_order();
    canvases_.assign(order.begin(), order.end());
    for (std::size_t i = 0; i < canvases_.size(); ++i) collect_below(canvases_[i]->game_object(), int(i));
    if (candidates_.empty()) return;
    // Only the top layer: the last canvas drawn that has any.
    const int top = *std::max_element(layers_.begin(), layers_.end());
    // Packs the kept controls to the front in place, in their old order. layers_ is not packed
    // along, so its entries no longer match candidates_ afterwards.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < candidates_.size(); ++i)
        if (layers_[i] == top) candidates_[kept++] = candidates_[i];
    candidates_.resize(kept);
    // Reading order: rows of 40 canvas pixels from the top, then left to right; the marked
    // default first.
    std::stable_sort(candidates_.begin(), candidates_.end(), [](Selectable* a, Selectable* b) {
        if (a->default_focus != b->default_focus) return a->default_focus;
        const Vec2 ca = navigator_rect(*a).center(), cb = navigator_rect(*b).center();
        // With a canvas height of 720, centres at y 700 and 685 both fall in row 0 (20 / 40 and 35
        // / 40) and are ordered by x, while 675 falls in row 1. Rounding down with floor gives
        // centres above the canvas negative rows, ahead of row 0.
        const int ra = int(std::floor((canvas_height - ca.y) / 40)), rb = int(std::floor((canvas_height - cb.y) / 40));
        if (ra != rb) return ra < rb;
        return ca.x < cb.x;
    });
}

const std::vector<Selectable*>& Navigator::candidates() {
    collect();
    return candidates_;
}

bool Navigator::valid_focus() {
    // An immediate-mode button is known by its place in the layer and its text.
    if (!gui_buttons_.empty())
        return gui_index_ >= 0 && gui_index_ < int(gui_buttons_.size()) && gui_buttons_[std::size_t(gui_index_)].text == gui_focus_;
    // The focus was on an immediate-mode button and that layer has gone, so the caller has to
    // choose a new default.
    if (gui_index_ >= 0) return false;
    Selectable* s = focus_.get();
    return s && std::find(candidates_.begin(), candidates_.end(), s) != candidates_.end();
}

// Clears both kinds of focus before setting one, so they are never held together. With nothing to
// focus, shown_ ends up false.
void Navigator::show_default() {
    gui_focus_.clear();
    gui_index_ = -1;
    focus_ = {};
    if (!gui_buttons_.empty()) {
        const auto first = std::find_if(gui_buttons_.begin(), gui_buttons_.end(), [](const GuiButton& b) { return b.first; });
        gui_index_ = first == gui_buttons_.end() ? 0 : int(first - gui_buttons_.begin());
        gui_focus_ = gui_buttons_[std::size_t(gui_index_)].text;
    } else if (!candidates_.empty()) {
        focus_ = *candidates_.front();
        bring_into_view(*candidates_.front());
    }
    shown_ = gui_index_ >= 0 || focus_;
}

// A refusal leaves the old focus as it was. Suspension is not checked here, but the next process()
// hides the focus again while it lasts.
bool Navigator::focus(Selectable& control) {
    collect();
    if (!gui_buttons_.empty() || std::find(candidates_.begin(), candidates_.end(), &control) == candidates_.end())
        return false;
    gui_focus_.clear();
    gui_index_ = -1;
    focus_ = control;
    bring_into_view(control);
    shown_ = true;
    return true;
}

// Shifts the content by the least that brings the control inside the clip: with a clip from y 100
// to 500 and a control from 60 to 110, the shift is +40. A control that sticks out on both sides
// is lined up by its left or bottom edge.
void Navigator::bring_into_view(Selectable& s) {
    ScrollRect* view = navigator_scroll_view(s.game_object());
    if (!view || !view->content) return;
    const Rect clip = view->clip_rect();
    const Rect r = navigator_rect(s);
    Vec2 shift{0};
    if (view->horizontal) {
        if (r.min.x < clip.min.x) shift.x = clip.min.x - r.min.x;
        else if (r.max.x > clip.max.x) shift.x = clip.max.x - r.max.x;
    }
    if (view->vertical) {
        if (r.min.y < clip.min.y) shift.y = clip.min.y - r.min.y;
        else if (r.max.y > clip.max.y) shift.y = clip.max.y - r.max.y;
    }
    if (shift == Vec2(0)) return;
    view->stop_movement();
    RectTransform& content = *view->content;
    content.set_anchored_position(content.anchored_position() + shift);
}

// True means the key was used up, so step() does not also move the focus. Vertical sliders return
// false, and left and right then lead away from them.
bool Navigator::adjust_slider(NavDirection d) {
    auto* slider = dynamic_cast<Slider*>(focus_.get());
    if (!slider || (d != NavDirection::left && d != NavDirection::right)) return false;
    const bool vertical = slider->direction == SliderDirection::bottom_to_top || slider->direction == SliderDirection::top_to_bottom;
    if (vertical) return false;
    float step = (slider->max_value - slider->min_value) / 20;
    // A range of 0 to 100 steps by 5. For whole numbers a range of 0 to 5 gives 0.25, which rounds
    // to 0, so the step is raised to 1 to keep the slider moving.
    if (slider->whole_numbers) step = std::max(1.0f, std::round(step));
    // Right raises the value unless the slider runs right to left, where the two directions swap.
    const bool increase = (d == NavDirection::right) != (slider->direction == SliderDirection::right_to_left);
    slider->set_value(slider->value() + (increase ? step : -step));
    return true;
}

void Navigator::step_gui(NavDirection d) {
    if (gui_index_ < 0 || gui_index_ >= int(gui_buttons_.size())) return;
    navigator_pick pick{gui_buttons_[std::size_t(gui_index_)].rect, navigator_vector(d)};
    for (std::size_t i = 0; i < gui_buttons_.size(); ++i)
        if (int(i) != gui_index_) pick.consider(int(i), gui_buttons_[i].rect);
    const int best = pick.chosen();
    if (best < 0) return;
    gui_index_ = best;
    gui_focus_ = gui_buttons_[std::size_t(best)].text;
}

// The order matters: a slider takes left and right first, then a hand-set way down, then the
// nearest control by position. When nothing lies that way the focus stays, without wrapping round.
void Navigator::step(NavDirection d) {
    if (!gui_buttons_.empty()) return step_gui(d);
    if (adjust_slider(d)) return;
    Selectable* from = focus_.get();
    if (!from) return;
    // A way down the screen set by hand (tabs to the page they show), while it can be reached.
    if (Selectable* down = from->next_down.get(); d == NavDirection::down && down &&
                                                  std::find(candidates_.begin(), candidates_.end(), down) != candidates_.end()) {
        focus_ = *down;
        bring_into_view(*down);
        return;
    }
    navigator_pick pick{navigator_rect(*from), navigator_vector(d)};
    for (std::size_t i = 0; i < candidates_.size(); ++i)
        if (candidates_[i] != from) pick.consider(int(i), navigator_rect(*candidates_[i]));
    const int best = pick.chosen();
    if (best < 0) return;
    focus_ = *candidates_[std::size_t(best)];
    bring_into_view(*candidates_[std::size_t(best)]);
}

void Navigator::move(NavDirection d) {
    collect();
    if (!shown_ || !valid_focus()) return show_default();
    step(d);
}

// Like a first move, a press without a shown, valid focus only brings up the default, so nothing
// the player has not seen focused gets pressed.
void Navigator::submit() {
    collect();
    if (!shown_ || !valid_focus()) return show_default();
    if (gui_index_ >= 0) {
        const GuiButton& b = gui_buttons_[std::size_t(gui_index_)];
        const Vec2 screen = runtime_.input().screen_size();
        const Vec2 p = canvas_mapping(screen).to_screen(b.rect.center());
        // The canvas centre goes back to screen pixels with y flipped to count from the top, the
        // reverse of the conversion in collect(). Clicking by place keeps buttons with equal text
        // apart.
        runtime_.gui().queue_click_at({p.x, screen.y - p.y});
        return;
    }
    // Other controls, sliders among them, ignore the press.
    if (auto* b = dynamic_cast<Button*>(focus_.get())) b->click();
}

bool Navigator::cancel() {
    collect();
    if (!gui_buttons_.empty()) {
        // An immediate-mode layer has no back button of its own; its cancel is a button drawn
        // as such (engine/gui.hpp), the topmost one: not one under an advert.
        const std::vector<Gui::Item>& items = runtime_.gui().items();
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->kind == Gui::Kind::button && it->cancel) {
                runtime_.gui().queue_click(it->text);
                return true;
            }
        // Does not fall through to the canvases, since their controls lie under this layer.
        return false;
    }
    for (Selectable* s : candidates_)
        if (auto* b = dynamic_cast<Button*>(s); b && b->cancel) return b->click();
    return false;
}

// Gives one direction at a time: with up and right held together, up wins, and keys and pad come
// before the stick.
std::optional<NavDirection> Navigator::held_direction() const {
    const Input& in = runtime_.input();
    if (in.key(Key::up) || in.pad_button(PadButton::dpad_up)) return NavDirection::up;
    if (in.key(Key::down) || in.pad_button(PadButton::dpad_down)) return NavDirection::down;
    if (in.key(Key::left) || in.pad_button(PadButton::dpad_left)) return NavDirection::left;
    if (in.key(Key::right) || in.pad_button(PadButton::dpad_right)) return NavDirection::right;
    // The stick counts pushed past half, along its stronger axis.
    const float x = in.pad_axis(PadAxis::left_x), y = in.pad_axis(PadAxis::left_y);
    if (std::max(std::abs(x), std::abs(y)) < 0.5f) return std::nullopt;
    // An exact diagonal counts as vertical, so a stick at (0.7, 0.7) moves up.
    if (std::abs(x) > std::abs(y)) return x > 0 ? NavDirection::right : NavDirection::left;
    return y > 0 ? NavDirection::up : NavDirection::down;
}

void Navigator::process() {
    const Input& in = runtime_.input();
    if (suspended_ || in.pointer_locked()) {
        shown_ = false;
        // Forgetting the held direction makes one still held afterwards count as a new press,
        // which moves at once.
        repeating_.reset();
        return;
    }
    // The mouse or a finger takes over from the keys.
    bool finger = false;
    for (const Touch& t : in.touches()) finger = finger || t.phase == TouchPhase::began;
    if (shown_ && (in.axis("Mouse X") != 0 || in.axis("Mouse Y") != 0 || in.mouse_button_down(0) || in.mouse_button_down(1) ||
                   finger))
        shown_ = false;

    const double now = runtime_.time().real_time();
    const std::optional<NavDirection> dir = held_direction();
    bool moved = false;
    // A new or changed direction moves at once and then waits. Held from time 0, it moves at about
    // 0, 0.4, 0.52 and 0.64 seconds; the small tolerance below absorbs rounding in those sums.
    if (dir && dir != repeating_) {
        repeating_ = dir;
        repeat_at_ = now + repeat_delay;
        move(*dir);
        moved = true;
    } else if (dir && now >= repeat_at_ - 1e-6) {
        repeat_at_ += repeat_interval;  // on a fixed beat, whatever the frames' lengths
        move(*dir);
        moved = true;
    } else if (!dir) {
        repeating_.reset();
    }
    if (in.key_down(Key::enter) || in.pad_button_down(PadButton::a)) {
        submit();
        moved = true;
    }
    // Leaves `moved` unset, so a cancel that closes the focused panel has its focus checked again
    // below in this same frame.
    if (in.key_down(Key::escape) || in.pad_button_down(PadButton::b)) cancel();
    if (shown_ && !moved) {
        // The focused control went (its panel closed): the new panel's first takes it.
        collect();
        if (!valid_focus()) show_default();
    }
}

}  // namespace engine
