/*
 * Turns touches and the mouse position into pointer callbacks and hover states on interface
 * objects. Each process() call fits the canvases and runs the navigator, then, unless the pointer
 * is locked, takes every followed touch through press(), move() and release(), whose state stays
 * in a Pointer slot between calls. A hit test picks the topmost graphic, and the event climbs from
 * there to the nearest object with a component that takes it. Targets are held as Ref because a
 * callback may destroy them.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>

#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

namespace {

using Cb = Component::Callback;
constexpr std::uint16_t any_drag = Component::cb_begin_drag | Component::cb_drag | Component::cb_end_drag;

PointerEventType type_of(Cb cb) {
    switch (cb) {
        case Component::cb_pointer_down: return PointerEventType::pointer_down;
        case Component::cb_pointer_up: return PointerEventType::pointer_up;
        case Component::cb_pointer_click: return PointerEventType::pointer_click;
        case Component::cb_begin_drag: return PointerEventType::begin_drag;
        case Component::cb_drag: return PointerEventType::drag;
        default: return PointerEventType::end_drag;
    }
}

// Whether the component takes one of the events in `mask`. An event trigger takes only the
// kinds it has actions for.
bool takes(const Component& c, std::uint16_t mask) {
    if (!c.is_active_and_enabled()) return false;
    auto* trigger = c.is_kind(Component::kind_event_trigger) ? static_cast<const EventTrigger*>(&c) : nullptr;
    // Shifts through the callback bits one by one, which relies on the pointer and drag bits lying
    // between cb_pointer_down and cb_end_drag.
    for (std::uint16_t bit = Component::cb_pointer_down; bit <= Component::cb_end_drag; bit <<= 1) {
        if (!(mask & bit) || !c.handles(Cb(bit))) continue;
        if (!trigger || trigger->has(type_of(Cb(bit)))) return true;
    }
    return false;
}

// The nearest object from `hit` up its parents with a component taking one of `mask`.
GameObject* handler_of(GameObject* hit, std::uint16_t mask) {
    for (GameObject* o = hit; o; o = o->parent())
        for (auto& c : o->components())
            if (takes(*c, mask)) return o;
    return nullptr;
}

void call(Component& c, Cb cb, const PointerEvent& e) {
    runtime().guarded(c, "a pointer callback", [&] {
        switch (cb) {
            case Component::cb_pointer_down: c.on_pointer_down(e); break;
            case Component::cb_pointer_up: c.on_pointer_up(e); break;
            case Component::cb_pointer_click: c.on_pointer_click(e); break;
            case Component::cb_begin_drag: c.on_begin_drag(e); break;
            case Component::cb_drag: c.on_drag(e); break;
            default: c.on_end_drag(e); break;
        }
    });
}

// Every component of `target` taking the event gets it; the list is fixed before the first
// call, since a handler may add, remove or hide components.
void deliver_pointer(const Ref<GameObject>& target, Cb cb, const PointerEvent& e) {
    GameObject* o = target.get();
    if (!o) return;
    // Room for eight receivers; further components of the same object do not get the event.
    std::array<Ref<Component>, 8> receivers{};
    std::size_t n = 0;
    for (auto& c : o->components())
        if (n < receivers.size() && takes(*c, cb)) receivers[n++] = Ref<Component>(c.get());
    // Checked again before each call, since an earlier receiver may have destroyed or disabled
    // this one.
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = receivers[i].get(); c && c->is_active_and_enabled()) call(*c, cb, e);
}

// Topmost hit below `o` (children last to first, then `o` itself).
GameObject* hit_below(GameObject& o, Vec2 p, bool inside_clip) {
    if (!o.active_in_hierarchy() || o.pending_destroy()) return nullptr;
    auto* rt = o.get_kind<RectTransform>(Component::kind_rect_transform);
    // Only a clipping rectangle limits the children; without clip_children a child outside its
    // parent's rectangle can still be hit.
    bool children_inside = inside_clip && (!rt || !rt->clip_children || rt->canvas_rect().contains(p));
    const auto& children = o.transform().children();
    for (std::size_t i = children.size(); i-- > 0;) {
        GameObject* child = children[i];
        if (child->get_kind<Canvas>(Component::kind_canvas)) continue;  // drawn, and hit, as a canvas of its own
        if (GameObject* h = hit_below(*child, p, children_inside)) return h;
    }
    if (!inside_clip || !rt) return nullptr;
    // The first enabled graphic with raycast_target decides for the object, since all its graphics
    // share the one rectangle.
    for (auto& c : o.components())
        if (c->is_kind(Component::kind_graphic))
            if (auto* g = static_cast<Graphic*>(c.get()); g->raycast_target && g->is_active_and_enabled())
                return rt->contains(p) ? &o : nullptr;
    return nullptr;
}

}  // namespace

GameObject* pointer_handler(GameObject* hit) {
    return handler_of(hit, Component::cb_pointer_down | Component::cb_pointer_up | Component::cb_pointer_click | any_drag);
}

UiEvents::UiEvents(Runtime& runtime) : runtime_(runtime), navigator_(runtime) {
    canvases_.reserve(16);
    draw_order_.reserve(16);
}

UiEvents::~UiEvents() = default;

void UiEvents::add_canvas(Canvas& canvas) {
    Ref<Canvas> r(canvas);
    // Kept free of duplicates, as a canvas listed twice would be drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), r) == canvases_.end()) canvases_.push_back(r);
}

void UiEvents::remove_canvas(Canvas& canvas) {
    // Also drops entries whose canvas no longer exists.
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return r.get() == &canvas || !r; });
}

const std::vector<Canvas*>& UiEvents::canvases_in_draw_order() {
    // The result is a member that every call refills, so a caller must finish with it before
    // anything calls this again, hit_test() included.
    draw_order_.clear();
    for (auto& r : canvases_)
        if (Canvas* c = r.get(); c && c->is_active_and_enabled() && !c->game_object().pending_destroy())
            draw_order_.push_back(c);
    std::sort(draw_order_.begin(), draw_order_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
        return a->game_object().serial() < b->game_object().serial();
    });
    return draw_order_;
}

GameObject* UiEvents::hit_test(Vec2 canvas_point) {
    // The immediate-mode layer (a full-screen advert, a purchase confirmation) lies over every
    // canvas: what it covers cannot be pressed through it.
    const Vec2 screen_size = runtime_.input().screen_size();
    const Vec2 screen = canvas_mapping(screen_size).to_screen(canvas_point);
    // The immediate-mode layer counts y from the top: on a screen 720 high, y = 700 from the
    // bottom becomes 20.
    if (runtime_.gui().item_at({screen.x, screen_size.y - screen.y})) return nullptr;
    const auto& order = canvases_in_draw_order();
    // Runs backwards through the draw order, so the canvas drawn last is asked first.
    for (std::size_t i = order.size(); i-- > 0;)
        if (GameObject* h = hit_below(order[i]->game_object(), canvas_point, true)) return h;
    return nullptr;
}

// Takes screen pixels and adds the canvas values through mapping_, which process() sets. At a
// scale of 2 with no bars, screen (640, 360) becomes canvas (320, 180). The hit test is run anew,
// so `hit` is what lies under the pointer now, not what was pressed.
PointerEvent UiEvents::make_event(const Pointer& p, Vec2 position, Vec2 delta) {
    PointerEvent e;
    e.pointer_id = p.finger;
    e.position = position;
    e.delta = delta;
    e.press_position = p.press_position;
    e.canvas_position = mapping_.to_canvas(position);
    e.canvas_delta = mapping_.delta_to_canvas(delta);
    e.canvas_press_position = mapping_.to_canvas(p.press_position);
    e.hit = hit_test(e.canvas_position);
    e.dragging = p.dragging;
    return e;
}

void UiEvents::press(Pointer& p, int finger, Vec2 position) {
    p = Pointer{};
    p.in_use = true;
    p.finger = finger;
    p.press_position = position;
    p.last_position = position;
    p.eligible_for_click = true;
    PointerEvent e = make_event(p, position, Vec2(0));
    GameObject* hit = e.hit.get();
    GameObject* down = handler_of(hit, Component::cb_pointer_down);
    // When nothing takes the press itself, the click's handler is remembered instead, so a
    // component that handles only clicks still gets one on release.
    p.press = down ? down : handler_of(hit, Component::cb_pointer_click);
    GameObject* drag = handler_of(hit, any_drag);
    p.drag = drag;
    if (down) deliver_pointer(Ref<GameObject>(down), Component::cb_pointer_down, e);
    // Read after the press callbacks have run. When it is set, move() starts the drag at the first
    // movement instead of waiting for drag_threshold.
    p.no_threshold = drag && drag == down && !e.use_drag_threshold;
}

void UiEvents::move(Pointer& p, Vec2 position) {
    Vec2 delta = position - p.last_position;
    // With nothing to drag, only the position is recorded, which saves building an event and its
    // hit test.
    if (!p.dragging && !p.drag) {
        p.last_position = position;
        return;
    }
    const bool moved = delta != Vec2(0);
    if (!p.dragging && !moved) return;
    PointerEvent e = make_event(p, position, delta);
    // The distance is measured from where the press began, not from the last position, so a slow
    // drag made of small steps still gets past the threshold.
    if (!p.dragging && p.drag &&
        (p.no_threshold || glm::length(position - p.press_position) >= drag_threshold)) {
        p.dragging = true;
        e.dragging = true;
        deliver_pointer(p.drag, Component::cb_begin_drag, e);
        // When another object takes over the drag, as when a scroll view is dragged by a button
        // inside it, the pressed object gets its pointer up now and the click is lost. An object
        // that handles both keeps its press and may still be clicked.
        if (p.press.get() != p.drag.get()) {
            deliver_pointer(p.press, Component::cb_pointer_up, e);
            p.press.reset();
            p.eligible_for_click = false;
        }
    }
    if (p.dragging && moved) deliver_pointer(p.drag, Component::cb_drag, e);
    p.last_position = position;
}

void UiEvents::release(Pointer& p, Vec2 position, bool allow_click) {
    PointerEvent e = make_event(p, position, position - p.last_position);
    Ref<GameObject> press_target = p.press, drag_target = p.drag;
    const bool was_dragging = p.dragging, eligible = p.eligible_for_click;
    // The slot is freed before any callback runs, so a callback that leads to cancel_pointers()
    // cannot release the same press twice. The calls below use the copies.
    p = Pointer{};
    deliver_pointer(press_target, Component::cb_pointer_up, e);
    // A click needs the release to climb to the same object that was pressed. Pressing a button's
    // image and letting go over a child of that button still counts, because both lead to the
    // button.
    if (allow_click && eligible && press_target &&
        handler_of(e.hit.get(), Component::cb_pointer_click) == press_target.get())
        deliver_pointer(press_target, Component::cb_pointer_click, e);
    if (was_dragging) deliver_pointer(drag_target, Component::cb_end_drag, e);
}

void UiEvents::cancel_pointers() {
    // Pressed objects still get their pointer up, and running drags their end, so no handler is
    // left waiting; only the click is withheld.
    for (auto& p : pointers_)
        if (p.in_use) release(p, p.last_position, false);
}

void UiEvents::set_hover(GameObject* object) {
    // If the hovered object was destroyed, hovered_ reads as null and equals a null `object`, yet
    // its parents may still be marked as hovered. The look at the first slot lets the clearing
    // below run in that case.
    if (object == hovered_.get() && (object || !hovered_selectables_[0])) return;
    for (auto& s : hovered_selectables_) {
        if (Selectable* sel = s.get()) sel->set_pointer_inside(false);
        s.reset();
    }
    hovered_ = object;
    std::size_t n = 0;
    // Selectables further up count as hovered too, nearest first, until the array is full.
    for (GameObject* o = object; o; o = o->parent())
        for (auto& c : o->components())
            if (c->is_kind(Component::kind_selectable) && n < hovered_selectables_.size()) {
                auto* sel = static_cast<Selectable*>(c.get());
                sel->set_pointer_inside(true);
                hovered_selectables_[n++] = Ref<Selectable>(sel);
            }
}

void UiEvents::fit_canvases() {
    const Vec2 extent = canvas_extent(runtime_.input().screen_size());
    // The extent follows the screen's shape, not its pixel count: going from 1280 x 720 to 2560 x
    // 1440 leaves it unchanged and no canvas needs fitting.
    if (extent == extent_) return;
    extent_ = extent;
    for (auto& r : canvases_)
        if (Canvas* c = r.get()) c->fit();
}

void UiEvents::process() {
    // Comes first, so that the navigator and the hit tests below work with rectangles fitted to
    // the current screen.
    fit_canvases();
    navigator_.process();
    Input& in = runtime_.input();
    if (in.pointer_locked()) {
        // Ends the held presses before returning; otherwise they would stay open for as long as
        // the lock lasts.
        cancel_pointers();
        set_hover(nullptr);
        return;
    }
    mapping_ = canvas_mapping(in.screen_size());
    // Until the mouse has moved or been pressed, its position reads (0, 0), which would hover
    // whatever lies in the bottom left corner.
    if (!mouse_seen_ && (in.mouse_position() != Vec2(0) || in.mouse_button(0))) mouse_seen_ = true;

    // Marks are cleared here and set for each touch reported below, so a slot still unmarked
    // afterwards belongs to a finger that has vanished.
    for (auto& p : pointers_) p.seen = false;
    for (const Touch& t : in.touches()) {
        Pointer* slot = nullptr;
        for (auto& p : pointers_)
            if (p.in_use && p.finger == t.finger_id) slot = &p;
        if (t.phase == TouchPhase::began) {
            if (slot) release(*slot, slot->last_position, false);  // its end was never seen
            if (!slot)
                for (auto& p : pointers_)
                    if (!p.in_use) {
                        slot = &p;
                        break;
                    }
            if (!slot) continue;  // more fingers than we follow
            press(*slot, t.finger_id, t.position);
            slot->seen = true;
        } else if (slot) {
            slot->seen = true;
            // Also done for a touch that is ending, so its last stretch can still start or
            // continue a drag before the release.
            move(*slot, t.position);
            // A canceled touch is released like an ended one, but without a click.
            if (t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled)
                release(*slot, t.position, t.phase == TouchPhase::ended);
        }
    }
    // A finger that vanished without ending (input reset): its press ends without a click.
    for (auto& p : pointers_)
        if (p.in_use && !p.seen) release(p, p.last_position, false);

    // Hover follows a held finger 0, otherwise the mouse once it has been used.
    const Pointer* first = nullptr;
    for (auto& p : pointers_)
        if (p.in_use && p.finger == 0) first = &p;
    // Only finger 0 steers the hover; other fingers press and drag without affecting it.
    if (first) {
        set_hover(hit_test(mapping_.to_canvas(first->last_position)));
    } else if (mouse_seen_) {
        set_hover(hit_test(mapping_.to_canvas(in.mouse_position())));
    } else {
        set_hover(nullptr);
    }
}

}  // namespace engine
