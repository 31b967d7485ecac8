#pragma once
// Base of every behaviour attached to a game object.
//
// Lifecycle, as the runtime calls it:
//   awake       once, when the object is first active (scene objects: after the scene is built)
//   on_enable   each time the component becomes active and enabled
//   start       once, in the start phase of the first frame after it became active and enabled
//   update      every frame while active and enabled (only visited when overridden)
//   late_update every frame after routines and deferred calls (only visited when overridden)
//   on_gui      every frame, for immediate-mode interface (only visited when overridden)
//   on_disable  each time it stops being active and enabled (also before destruction)
//   on_destroy  once, when it is destroyed at the end of a frame
// Physics and pointer callbacks arrive in their phases of the frame (see runtime.hpp).

#include <cstdint>
#include <string_view>

#include "engine/operations.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/value.hpp"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Gui;
struct PointerEvent;

class Component : public Object {
public:
    ~Component() override;

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const;
    // The class name, without namespaces ("GameManager").
    std::string_view type_name() const { return type_name_; }

    // The named operations of this class (see operations.hpp). The default has none.
    virtual const OpTable& operations() const { return OpTable::empty(); }
    // Whether this component is animating what it drives right now (a clip playing, a glide or
    // a fade under way), for tools and scenario checks. Components that animate override it.
    virtual bool animating() const { return false; }

    // --- lifecycle ---
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_gui(Gui& gui) {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    // A collider entered / left a trigger volume of this object, or this object's collider
    // entered / left another object's trigger.
    virtual void on_trigger_enter(Collider& other) {}
    virtual void on_trigger_exit(Collider& other) {}
    // Pointer events over this object's interface rectangle (or bubbled up from a child).
    virtual void on_pointer_down(const PointerEvent& e) {}
    virtual void on_pointer_up(const PointerEvent& e) {}
    virtual void on_pointer_click(const PointerEvent& e) {}
    virtual void on_begin_drag(const PointerEvent& e) {}
    virtual void on_drag(const PointerEvent& e) {}
    virtual void on_end_drag(const PointerEvent& e) {}

    // --- deferred calls by operation name, in scaled time ---
    void invoke(std::string_view operation, float delay_seconds);
    void cancel_invoke(std::string_view operation);
    void cancel_invoke();  // all of this component's deferred calls
    bool is_invoking(std::string_view operation) const;

    // --- routines ---
    // Runs at once up to the first wait; 0 when it could not start (inactive object) or ended at once.
    RoutineId start_routine(Routine routine);
    void stop_routine(RoutineId id);
    void stop_all_routines();

    // Flags of the overridden per-frame callbacks, filled in when the component is added.
    enum Callback : std::uint16_t {
        cb_update = 1 << 0,
        cb_late_update = 1 << 1,
        cb_on_gui = 1 << 2,
        cb_pointer_down = 1 << 3,
        cb_pointer_up = 1 << 4,
        cb_pointer_click = 1 << 5,
        cb_begin_drag = 1 << 6,
        cb_drag = 1 << 7,
        cb_end_drag = 1 << 8,
        cb_trigger = 1 << 9,
    };
    // True when this component's class overrides the callback (pointer events bubble up to
    // the nearest object that has a handler for them).
    bool handles(Callback cb) const { return (callbacks_ & cb) != 0; }

    // The interface's base classes mark their components, so the event system's per-frame hit
    // and hover tests find them without a type query.
    enum Kind : std::uint8_t {
        kind_rect_transform = 1 << 0,
        kind_canvas = 1 << 1,
        kind_graphic = 1 << 2,
        kind_selectable = 1 << 3,
        kind_event_trigger = 1 << 4,
    };
    bool is_kind(Kind kind) const { return (kinds_ & kind) != 0; }

protected:
    Component() = default;
    explicit Component(Kind kind) : kinds_(kind) {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    std::string_view type_name_;
    std::uint16_t callbacks_ = 0;
    std::uint8_t kinds_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabled_notified_ = false;  // on_enable has run without a matching on_disable
    bool start_queued_ = false;
    bool destroyed_ = false;
};

// For callers outside the runtime (services calling their listeners back): call from a catch
// block; the exception is logged with the component's names and the component is disabled, as
// the runtime does for its own callbacks.
void component_failed(Component& c, std::string_view callback);
// The same for a callback that belongs to no component: the exception is only logged.
void callback_failed(std::string_view callback);

// Class name of T without namespaces, taken from the compiler's signature text.
template <class T>
constexpr std::string_view type_name_of() {
    std::string_view f = __PRETTY_FUNCTION__;
    auto b = f.find("T = ") + 4;
    auto e = f.find_first_of(";]", b);
    auto name = f.substr(b, e - b);
    auto angle = name.find('<');
    auto colon = name.substr(0, angle).rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
