/*
 * Owns the objects, components, routines and deferred calls of the one running game and drives
 * them through each frame, from input and clocks to the clean-up at its end. Destruction goes in
 * steps: destroy() marks and queues, destroy_now() runs the callbacks, and compact() frees the
 * memory later, when no loop is walking the lists. Creation is held back too: while a Construction
 * scope is open new objects stay asleep, and the outermost scope wakes the active ones as it
 * closes. A component whose update throws is logged and disabled, and the frame goes on with the
 * next.
 */
#include "engine/runtime.hpp"

#include <algorithm>
#include <cstdio>
#include <unordered_set>
#include <utility>

#include "engine/audio.hpp"
#include "engine/content_dir.hpp"
#include "engine/data_folder.hpp"
#include "engine/gui.hpp"
#include "engine/physics/physics.hpp"
#include "engine/statics.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/values.hpp"

namespace engine {

namespace {
Runtime* g_current = nullptr;

// Clock totals are sums of frame times; without a little slack a 0.5 s wait at exactly 1/60 s
// per frame would end one frame late because 30 x (1/60) falls a hair short of 0.5.
constexpr double kSlack = 1e-7;

// The engine's own named value: the time scale of the runtime in use.
Values::Entry time_scale_value() {
    // time() is looked up at each use instead of being captured, so the entry follows whichever
    // runtime is current.
    return {[] { return Value(time().time_scale()); },
            [](const Value& v) {
                // A value that is not a number is refused with false and leaves the clock as it
                // was.
                if (v.kind() != ValueKind::integer && v.kind() != ValueKind::real) return false;
                time().set_time_scale(v.as_float());
                return true;
            }};
}
}  // namespace

namespace {
// A null pointer throws nothing and falls through to the same text as an exception not derived
// from std::exception.
std::string runtime_exception_text(std::exception_ptr e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
    }
    return "an exception of unknown type";
}
}  // namespace

// Aborts instead of returning null, so code that may run without a runtime has to ask exists()
// first.
Runtime& Runtime::current() {
    if (!g_current) {
        std::fprintf(stderr, "engine: no runtime exists\n");
        std::abort();
    }
    return *g_current;
}

bool Runtime::exists() { return g_current != nullptr; }

Runtime::Runtime(RuntimeConfig config) : config_(std::move(config)), random_(config_.seed) {
    if (g_current) {
        std::fprintf(stderr, "engine: a second runtime was created while one exists\n");
        std::abort();
    }
    // Set before the services below are built, so that code they run can already reach the runtime
    // through current().
    g_current = this;
    reset_statics();
    log_.set_echo(config_.log_echo);
    if (!config_.log_file.empty()) {
        // Nothing is lost without the file: the lines go to stderr instead.
        if (std::string why; !log_.open_file(config_.log_file, why)) {
            log_.set_echo(true);
            log_.warning("no log file: " + why);
        }
    }
    app_.set_debug_build(config_.debug_build);
    content_dir_ = config_.content_dir.empty() ? content_dir_beside_executable() : config_.content_dir;
    physics_ = std::make_unique<Physics>(*this);
    audio_ = std::make_unique<Audio>(*this, content_dir_);
    gui_ = std::make_unique<Gui>();
    ui_events_ = std::make_unique<UiEvents>(*this);
    values_ = std::make_unique<Values>();
    values_->add("time_scale", time_scale_value());
    // What the store says about saving is logged and always reaches stderr.
    prefs_.set_reporter([this](const std::string& line) {
        log_.warning(line);
        // With echo on, the warning above has already gone to stderr; writing it here as well
        // would print it twice.
        if (!log_.echo()) std::fprintf(stderr, "%s\n", line.c_str());
    });
    // Without a data folder the preferences live in memory and are gone with the process. The
    // reporter is set before either open, so trouble while opening is reported as well.
    if (config_.data_dir.empty()) {
        prefs_.open_memory();
    } else {
        create_private_folder(config_.data_dir);  // a folder that cannot be made is reported by the store
        Prefs::OpenOptions options;
        options.lock_wait_seconds = config_.prefs_lock_wait_seconds;
        prefs_.open_file(config_.data_dir / "prefs.sqlite", options);
    }
}

Runtime::~Runtime() {
    shutdown();
    // Routines first: their frames may refer to the objects below.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    deferred_.clear();
    // Callbacks of the objects going may create others (an effect spawned from on_destroy) and
    // start routines; those go too, a few rounds deep, so nothing is left undestroyed.
    for (int round = 0; round < 8 && !objects_.empty(); ++round) {
        std::vector<GameObject*> roots;
        for (auto& o : objects_)
            if (!o->parent()) roots.push_back(o.get());
        // All roots are marked before the first is torn down, so a callback that looks up an
        // object of another root by tag or name no longer finds it, and destroying it again does
        // nothing.
        for (GameObject* root : roots) mark_destroy(*root);
        for (GameObject* root : roots) destroy_now(*root);
        while (!destroy_queue_.empty()) {
            // Taken out before the loop, because the callbacks may push into destroy_queue_ while
            // this batch is being walked.
            auto more = std::move(destroy_queue_);
            destroy_queue_.clear();
            for (GameObject* o : more) destroy_now(*o);
        }
        compact();
    }
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    deferred_.clear();
    objects_.clear();
    // The services go after the objects, whose on_disable and on_destroy may still use them;
    // g_current is cleared last for the same reason.
    ui_events_.reset();
    gui_.reset();
    audio_.reset();
    physics_.reset();
    g_current = nullptr;
}

// Commits the preferences and nothing more; objects, routines and services stay in place until the
// destructor, which calls this first.
void Runtime::shutdown() { prefs_.commit(); }

// ---------------------------------------------------------------------------------------------
// Frame

void Runtime::frame(double real_seconds) {
    phase_ = Phase::input;
    ui_events_->process();

    phase_ = Phase::clocks;
    time_.advance(real_seconds);

    phase_ = Phase::physics;
    // At time scale 0 there is no time to simulate and physics is skipped, while updates and
    // routines still run.
    if (time_.delta_time() > 0) physics_->step(time_.delta_time());

    phase_ = Phase::start;
    run_start_phase();

    phase_ = Phase::update;
    run_each<&Component::update>(updaters_, "update");

    phase_ = Phase::routines;
    run_routines();

    phase_ = Phase::deferred;
    run_deferred();

    phase_ = Phase::late_update;
    run_each<&Component::late_update>(late_updaters_, "late_update");
    gui_->begin_frame();
    run_on_gui();
    gui_->end_frame();

    phase_ = Phase::end_of_frame;
    end_of_frame();
    phase_ = Phase::idle;
}

// The loop runs inside one try block and, after an exception, carries on with the next
// component, so a frame without faults pays nothing for the guard.
template <void (Component::*Callback)()>
void Runtime::run_each(const std::vector<Component*>& list, const char* name) {
    // i lives outside the try block, so the handler knows which component failed and the outer
    // loop resumes behind it. n is fixed first: components added by a callback are appended and
    // get their first turn in the next frame, and indexing survives the vector's growth.
    std::size_t i = 0;
    const std::size_t n = list.size();
    while (i < n) {
        try {
            for (; i < n; ++i) {
                Component* c = list[i];
                // A component is in the list from the moment it is attached, so this test keeps
                // out those not yet started, disabled or already torn down.
                if (c->started_ && c->enabled_notified_ && !c->destroyed_) (c->*Callback)();
            }
        } catch (...) {
            component_failed(*list[i], name);
            ++i;
        }
    }
}

void Runtime::run_on_gui() {
    std::size_t i = 0;
    const std::size_t n = gui_drawers_.size();
    while (i < n) {
        try {
            for (; i < n; ++i) {
                Component* c = gui_drawers_[i];
                // Unlike in run_each, started_ is not asked here: a component enabled after this
                // frame's start phase may draw before its start has run.
                if (c->enabled_notified_ && !c->destroyed_) c->on_gui(*gui_);
            }
        } catch (...) {
            component_failed(*gui_drawers_[i], "on_gui");
            ++i;
        }
    }
}


// Has to be called from inside a catch handler, since the text comes from
// std::current_exception(). A component that is already disabled is logged and otherwise left
// alone.
void Runtime::component_failed(Component& c, std::string_view callback) {
    log_.error(std::string(c.type_name()) + " on '" + (c.owner_ ? c.owner_->name() : std::string("?")) + "' threw in " +
               std::string(callback) + ": " + runtime_exception_text(std::current_exception()) +
               "; the component is disabled");
    if (!c.enabled_) return;
    c.enabled_ = false;
    if (!c.enabled_notified_) return;
    // Cleared before on_disable runs, so that disabling the same component again from inside it
    // returns early instead of notifying twice.
    c.enabled_notified_ = false;
    // A failure in on_enable or on_disable is not followed by another on_disable: the first never
    // finished enabling, and the second was already in that very callback.
    if (callback == "on_enable" || callback == "on_disable") return;
    try {
        c.on_disable();
    } catch (...) {
        log_.error(std::string(c.type_name()) + " on '" + c.owner_->name() + "' threw in on_disable too: " +
                   runtime_exception_text(std::current_exception()));
    }
}

// The flag is set before the callback, so a component whose awake throws is not woken a second
// time and still gets its on_destroy.
void Runtime::awake(Component& c) {
    c.awoken_ = true;
    guarded(c, "awake", [&] { c.awake(); });
}

void Runtime::call_on_destroy(Component& c) {
    guarded(c, "on_destroy", [&] { c.on_destroy(); });
}

void Runtime::run_start_phase() {
    // Components enabled by another's start also start in this phase.
    std::vector<Ref<Component>> queue;
    while (!start_queue_.empty()) {
        // The swap leaves start_queue_ empty for entries added by the start callbacks, which the
        // outer loop runs as a further round: if A's start enables B, round one starts A and round
        // two starts B.
        queue.swap(start_queue_);
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c || c->destroyed_) continue;
            // Cleared even when the component is then skipped as disabled, so that enabling it
            // later queues it again; started_ keeps start from running twice.
            c->start_queued_ = false;
            if (c->started_ || !c->enabled_notified_) continue;
            c->started_ = true;
            guarded(*c, "start", [c] { c->start(); });
        }
        queue.clear();
    }
}

void Runtime::end_of_frame() {
    // Timed destruction (scaled time).
    if (!timed_destroys_.empty()) {
        double now = time_.time();
        for (std::size_t i = 0; i < timed_destroys_.size();) {
            // The last entry fills the gap and i stays, so the moved entry is tested next. With
            // due times 1, 5, 2 at time 2, index 0 first drops the 1, receives the 2, drops that
            // as well and ends up holding the 5.
            if (timed_destroys_[i].due <= now + kSlack) {
                if (GameObject* o = timed_destroys_[i].target.get()) destroy(*o);
                timed_destroys_[i] = timed_destroys_.back();
                timed_destroys_.pop_back();
            } else {
                ++i;
            }
        }
    }

    if (!component_destroy_queue_.empty() || !destroy_queue_.empty()) {
        // Components destroyed from the callbacks below land in the emptied queue and wait for the
        // end of the next frame, whereas destroyed objects are still drained in this one.
        auto components = std::move(component_destroy_queue_);
        component_destroy_queue_.clear();
        for (const Ref<Component>& ref : components) {
            // Empty when it was queued while its object was being destroyed: both are freed since.
            Component* c = ref.get();
            if (!c || c->destroyed_) continue;
            // The order is the same as in destroy_now: disabled first, then stripped of routines
            // and deferred calls, and told on_destroy after that. A component that never woke is
            // not told at all.
            disable_component(*c);
            stop_routines_of(*c);
            cancel_invokes(*c, {});
            if (c->awoken_) call_on_destroy(*c);
            c->destroyed_ = true;
            lists_dirty_ = true;
        }
        // Objects destroyed by on_destroy callbacks join this frame's batch.
        while (!destroy_queue_.empty()) {
            auto roots = std::move(destroy_queue_);
            destroy_queue_.clear();
            for (GameObject* o : roots) destroy_now(*o);
        }
        compact();
    }

    // The switch comes after this frame's destructions and outside the update loops, since
    // switch_scene frees objects those loops may still point to.
    std::string next = scenes_.take_switch();
    if (!next.empty()) switch_scene(next);

    if (lists_dirty_) compact();
    audio_->prune();
    input_.begin_frame();
    prefs_.commit();
}

void Runtime::compact() {
    // A component added to an object after its teardown never woke; it goes with the object.
    for (auto& o : objects_)
        if (o->pending_destroy_)
            for (auto& c : o->components_) c->destroyed_ = true;
    auto dead = [](Component* c) { return c->destroyed_; };
    // The callback lists hold raw pointers and are cleaned while the components still exist; doing
    // it after the erasures below would read destroyed_ from freed memory.
    std::erase_if(updaters_, dead);
    std::erase_if(late_updaters_, dead);
    std::erase_if(gui_drawers_, dead);
    // A record whose routine is still running is kept even without a handle, because resume() goes
    // back to it by index.
    std::erase_if(routines_, [](const RoutineRecord& r) { return !r.handle && !r.running; });
    for (auto& o : objects_) {
        if (o->pending_destroy_) continue;
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->pending_destroy_; });
    lists_dirty_ = false;
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& Runtime::create_object(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    o.serial_ = next_serial_++;
    objects_.push_back(std::move(owned));
    if (parent) {
        o.transform_.parent_ = parent;
        parent->transform_.children_.push_back(&o);
    }
    o.active_in_hierarchy_ = o.active_self_ && (!parent || parent->active_in_hierarchy_);
    // A child of an object marked for destruction goes with it, even one created after the
    // parent was torn down (from its on_destroy, say), which would otherwise keep a freed parent.
    if (parent && parent->pending_destroy_) {
        o.pending_destroy_ = true;
        destroy_queue_.push_back(&o);
    }
    if (constructing() || (parent && parent->under_construction_)) {
        // Joins the list that the outermost Construction works through as it closes; until then
        // attach_component leaves this object's components asleep.
        o.under_construction_ = true;
        constructed_.push_back(&o);
    }
    return o;
}

GameObject& Runtime::instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
    // The scope closes at the return, so awake and on_enable see the final position and the whole
    // prefab. Inside an outer scope, such as a scene being built, waking waits for that one to
    // close.
    Construction scope(*this);
    GameObject& root = create_object(prefab ? prefab.name() + "(Clone)" : std::string("(Clone)"), parent);
    root.transform().set_position(position);
    root.transform().set_rotation(rotation);
    if (prefab) prefab.build(root);
    return root;
}

void Runtime::mark_destroy(GameObject& object) {
    object.pending_destroy_ = true;
    for (GameObject* child : object.transform_.children_) mark_destroy(*child);
}

// Marks the whole subtree but queues just its top, as destroy_now walks the children itself. A
// second call, or one on a child of a marked object, does nothing.
void Runtime::destroy(GameObject& object) {
    if (object.pending_destroy_) return;
    mark_destroy(object);
    destroy_queue_.push_back(&object);
}

void Runtime::destroy(GameObject& object, float delay_seconds) {
    if (delay_seconds <= 0) return destroy(object);
    // The target is held by a Ref, so it may be destroyed earlier by other means; end_of_frame
    // then finds the reference empty and drops the entry.
    timed_destroys_.push_back({time_.time() + delay_seconds, Ref<GameObject>(object)});
}

void Runtime::destroy(Component& component) {
    // A component destroyed twice within a frame is queued twice; end_of_frame skips the second
    // entry by its destroyed_ flag.
    if (component.destroyed_) return;
    component_destroy_queue_.emplace_back(component);
}

// The root carries the mark, because switch_scene looks at roots and takes or spares whole trees.
void Runtime::dont_destroy_on_load(GameObject& object) { object.transform_.root().persistent_ = true; }

void Runtime::destroy_now(GameObject& root) {
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        // Pushed in reverse so that the stack yields children in their own order, with parents
        // ahead of them: root, A, A's children, then B.
        for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it) stack.push_back(*it);
    }
    // Two passes: the whole subtree is disabled before the first on_destroy runs. In a single pass
    // a parent's on_destroy would meet children that are still enabled.
    for (GameObject* o : subtree) {
        o->pending_destroy_ = true;
        bool was_active = o->active_in_hierarchy_;
        o->active_in_hierarchy_ = false;
        if (was_active)
            for (std::size_t i = 0; i < o->components_.size(); ++i) disable_component(*o->components_[i]);
    }
    for (GameObject* o : subtree) {
        // Indexed, with the size read anew on each turn, since a callback may add components and
        // so move the vector's contents.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed_) continue;
            stop_routines_of(c);
            cancel_invokes(c, {});
            if (c.awoken_) call_on_destroy(c);
            c.destroyed_ = true;
        }
        if (o->tag_ != "Untagged") {
            auto it = by_tag_.find(o->tag_);
            if (it != by_tag_.end()) std::erase(it->second, o);
        }
    }
    // Taken out of the parent's child list, which would otherwise keep a pointer to an object that
    // compact() frees. Links inside the subtree can stay, as its objects are all marked and go in
    // the same sweep.
    if (GameObject* p = root.transform_.parent_) std::erase(p->transform_.children_, &root);
    root.transform_.parent_ = nullptr;
    lists_dirty_ = true;
}

void Runtime::switch_scene(const std::string& name) {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->parent() && !o->persistent_ && !o->pending_destroy_) roots.push_back(o.get());
    for (GameObject* r : roots) mark_destroy(*r);
    for (GameObject* r : roots) destroy_now(*r);
    while (!destroy_queue_.empty()) {
        auto more = std::move(destroy_queue_);
        destroy_queue_.clear();
        for (GameObject* o : more) destroy_now(*o);
    }
    compact();
    // Held until the function returns, so the new scene's objects wake together once the build is
    // over, including those left by a build that stopped halfway. The old scene has been freed by
    // then.
    Construction scope(*this);
    // A builder that throws leaves the objects it made so far; the game goes on and says so.
    try {
        scenes_.build(name);
    } catch (...) {
        log_.error("scene " + name + ": building it stopped with an exception: " +
                   runtime_exception_text(std::current_exception()));
    }
}

// retag keeps the list in creation order, so the oldest active object wins. Inactive objects and
// those marked for destruction are passed over, and the result is null when none is left.
GameObject* Runtime::find_with_tag(std::string_view tag) const {
    auto it = by_tag_.find(std::string(tag));
    if (it == by_tag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->active_in_hierarchy_ && !o->pending_destroy_) return o;
    return nullptr;
}

std::vector<GameObject*> Runtime::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = by_tag_.find(std::string(tag));
    if (it == by_tag_.end()) return out;
    for (GameObject* o : it->second)
        if (o->active_in_hierarchy_ && !o->pending_destroy_) out.push_back(o);
    return out;
}

GameObject* Runtime::find_active(std::string_view name) const {
    for (auto& o : objects_)
        if (o->active_in_hierarchy_ && !o->pending_destroy_ && o->name_ == name) return o.get();
    return nullptr;
}

GameObject* Runtime::find_path(std::string_view path) const {
    if (path.empty()) return nullptr;
    bool anywhere = path.starts_with("*/");
    if (anywhere) path.remove_prefix(2);
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& o : objects_) {
        if (o->pending_destroy_ || o->name_ != head) continue;
        if (!anywhere && o->parent()) continue;
        if (rest.empty()) return o.get();
        // A head without the rest below it does not end the search, since another object of the
        // same name may have it.
        if (GameObject* found = o->transform_.find(rest)) return found;
    }
    return nullptr;
}

void Runtime::retag(GameObject& object, const std::string& old_tag) {
    if (old_tag != "Untagged") {
        auto it = by_tag_.find(old_tag);
        if (it != by_tag_.end()) std::erase(it->second, &object);
    }
    // An object marked for destruction stays out of the index (lookups skip it anyway), so a
    // tag given while it is torn down leaves no entry behind once it is freed.
    if (object.tag_ != "Untagged" && !object.pending_destroy_) {
        auto& list = by_tag_[object.tag_];
        // Keep creation order so "the first object with this tag" is stable.
        auto pos = std::lower_bound(list.begin(), list.end(), &object,
                                    [](GameObject* a, GameObject* b) { return a->serial_ < b->serial_; });
        list.insert(pos, &object);
    }
}

// ---------------------------------------------------------------------------------------------
// Activation and lifecycle

Runtime::Construction::Construction(Runtime& rt) : rt_(rt) { ++rt_.construction_depth_; }

Runtime::Construction::~Construction() {
    // Scopes nest; an inner one leaves here and hands the work to the outermost.
    if (--rt_.construction_depth_ > 0) return;
    // Moved out first: the callbacks below may instantiate, which opens a new scope and fills
    // constructed_ again while this list is being walked.
    auto list = std::move(rt_.constructed_);
    rt_.constructed_.clear();
    for (GameObject* o : list) o->under_construction_ = false;
    // Activity may have been changed while building, in any order; settle it from each object's
    // whole chain (a parent's flag may itself be stale) before any callback.
    for (GameObject* o : list) {
        o->active_in_hierarchy_ = true;
        for (GameObject* a = o; a; a = a->parent())
            if (!a->active_self_) {
                o->active_in_hierarchy_ = false;
                break;
            }
    }
    // Waking follows creation order, so a parent created before its children wakes before them.
    // Activity is asked again for each object, as an earlier callback may have changed it.
    for (GameObject* o : list)
        if (!o->pending_destroy_ && o->active_in_hierarchy_) rt_.awake_and_enable(*o);
}

void Runtime::attach_component(GameObject& owner, Component& c) {
    if (c.callbacks_ & Component::cb_update) updaters_.push_back(&c);
    if (c.callbacks_ & Component::cb_late_update) late_updaters_.push_back(&c);
    if (c.callbacks_ & Component::cb_on_gui) gui_drawers_.push_back(&c);
    // An object marked for destruction wakes nothing new, as awake_and_enable holds too: a part
    // enabled there (a collider in the physics world, say) would outlive its torn-down object.
    if (owner.under_construction_ || !owner.active_in_hierarchy_ || owner.pending_destroy_) return;
    awake(c);
    // awake may have disabled the component or deactivated its owner, so the state is asked again
    // before on_enable.
    if (c.enabled_ && owner.active_in_hierarchy_ && !c.destroyed_) enable_component(c);
}

// Runs on each activation of an object: awake is sent the first time alone, on_enable whenever the
// component is enabled and has not been told so yet.
void Runtime::awake_and_enable(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // Asked on every turn, because one component's callback may deactivate or destroy the
        // object, and the remaining components must then stay asleep.
        if (!object.active_in_hierarchy_ || object.pending_destroy_) return;
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (!c.awoken_) awake(c);
        if (c.enabled_ && object.active_in_hierarchy_ && !c.enabled_notified_ && !c.destroyed_) enable_component(c);
    }
}

// enabled_notified_ means that on_enable was sent and no on_disable has followed. It is set first,
// so a component that disables itself inside on_enable still gets its on_disable. start_queued_
// keeps a component switched off and on before the start phase from being queued twice.
void Runtime::enable_component(Component& c) {
    c.enabled_notified_ = true;
    if (!c.started_ && !c.start_queued_) {
        c.start_queued_ = true;
        start_queue_.emplace_back(c);
    }
    guarded(c, "on_enable", [&] { c.on_enable(); });
}

void Runtime::disable_component(Component& c) {
    if (!c.enabled_notified_) return;
    c.enabled_notified_ = false;
    guarded(c, "on_disable", [&] { c.on_disable(); });
}

void Runtime::set_active(GameObject& object, bool active) {
    if (object.active_self_ == active) return;
    object.active_self_ = active;
    if (object.under_construction_) {
        object.active_in_hierarchy_ = active && (!object.parent() || object.parent()->active_in_hierarchy_);
        return;
    }
    update_hierarchy_activity(object);
}

void Runtime::reparented(GameObject& object) {
    // Marked for destruction and moved, perhaps out of the subtree that will be destroyed: it is
    // still destroyed at the end of the frame, wherever it now hangs (a second visit is harmless).
    // Moved under an object marked for destruction, it is marked too, as any child of it is.
    if (!object.pending_destroy_ && object.parent() && object.parent()->pending_destroy_) mark_destroy(object);
    if (object.pending_destroy_) destroy_queue_.push_back(&object);
    if (object.under_construction_) {
        object.active_in_hierarchy_ =
            object.active_self_ && (!object.parent() || object.parent()->active_in_hierarchy_);
        return;
    }
    update_hierarchy_activity(object);
}

void Runtime::update_hierarchy_activity(GameObject& root) {
    // First settle the flags of the whole subtree, then run the callbacks in pre-order; each
    // callback re-checks the state, since an earlier one may have changed it again.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // A parent leaves the stack before its children are pushed, so its own flag is settled by
        // the time theirs is derived from it.
        bool now = o->active_self_ && (!o->parent() || o->parent()->active_in_hierarchy_);
        if (now == o->active_in_hierarchy_) continue;  // the subtree below keeps its state too
        o->active_in_hierarchy_ = now;
        changed.push_back(o);
        for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* o : changed) {
        if (o->pending_destroy_ && !o->active_in_hierarchy_) {
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                disable_component(*o->components_[i]);
                stop_routines_of(*o->components_[i]);
            }
            continue;
        }
        if (o->active_in_hierarchy_) {
            if (!o->under_construction_) awake_and_enable(*o);
        } else {
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                // A callback may have activated the object again; the components not yet reached
                // are then left enabled.
                if (o->active_in_hierarchy_) break;
                disable_component(c);
                stop_routines_of(c);
            }
        }
    }
}

void Runtime::set_enabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    GameObject& o = *c.owner_;
    // While the object is being built the flag alone is kept; the closing Construction reads it
    // and enables the component or leaves it off.
    if (o.under_construction_ || c.destroyed_) return;
    if (enabled) {
        if (o.active_in_hierarchy_ && !o.pending_destroy_) {
            if (!c.awoken_) awake(c);
            if (c.enabled_ && o.active_in_hierarchy_ && !c.enabled_notified_) enable_component(c);
        }
    } else {
        disable_component(c);
    }
}

// ---------------------------------------------------------------------------------------------
// Messages and deferred calls

namespace {
// Out of the message loop, so the loop keeps a small frame.
[[gnu::cold, gnu::noinline]] void log_wrong_argument(Log& log, std::string_view operation, const Component& c,
                                                     const OpEntry& op, const Value& arg) {
    log.error(std::string("message ") + std::string(operation) + " to " + std::string(c.type_name()) + " on '" +
              c.game_object().name() + "' expects " + kind_name(op.parameter()) + ", got " + kind_name(arg.kind()));
}
}  // namespace

// Each live component that has the operation gets the message, in list order. True means that at
// least one has it, even if it refused the argument; an inactive target receives nothing.
bool Runtime::send_message(GameObject& target, std::string_view operation, const Value& arg) {
    if (!target.active_in_hierarchy_) return false;
    const std::uint64_t h = hash_name(operation);
    bool received = false;
    for (std::size_t i = 0; i < target.components_.size(); ++i) {
        Component& c = *target.components_[i];
        if (c.destroyed_) continue;
        const OpEntry* op = c.operations().find(h, operation);
        if (!op) continue;
        received = true;
        CallResult result = CallResult::ok;
        guarded(c, "message", [&] { result = op->call(c, arg); });
        if (result == CallResult::wrong_argument) log_wrong_argument(log_, operation, c, *op, arg);
    }
    return received;
}

// Stricter than send_message: a failed call or an argument of the wrong kind also gives false.
// Whether the object is active is not asked.
bool Runtime::call(Component& component, std::string_view operation, const Value& arg) {
    const OpEntry* op = component.operations().find(operation);
    if (!op) {
        log_.error(std::string(component.type_name()) + " has no operation " + std::string(operation));
        return false;
    }
    CallResult result = CallResult::ok;
    if (!guarded(component, "a call", [&] { result = op->call(component, arg); })) return false;
    if (result == CallResult::wrong_argument) {
        log_.error(std::string(component.type_name()) + "." + std::string(operation) + " expects " +
                   kind_name(op->parameter()) + ", got " + kind_name(arg.kind()));
        return false;
    }
    return true;
}

void Runtime::schedule_invoke(Component& c, const OpEntry& op, float delay) {
    // std::greater turns the heap into a min-heap with the earliest call in front. A negative
    // delay counts as 0. The entry keeps the address of op, which therefore has to outlive the
    // wait.
    deferred_.push_back({time_.time() + std::max(0.0f, delay), deferred_seq_++, Ref<Component>(c), &op});
    std::push_heap(deferred_.begin(), deferred_.end(), std::greater<>{});
}

void Runtime::cancel_invokes(const Component& c, std::string_view op) {
    auto matches = [&](const Deferred& d) { return d.target.get() == &c && (op.empty() || d.op->name() == op); };
    // Both lists are searched, as a call scheduled during run_deferred may have been put aside in
    // deferred_held_. An empty op matches all calls of the component.
    std::erase_if(deferred_held_, matches);
    auto before = deferred_.size();
    std::erase_if(deferred_, matches);
    // Erasing from the middle breaks the heap order that push_heap and pop_heap rely on, so the
    // heap is rebuilt when something was removed.
    if (deferred_.size() != before) std::make_heap(deferred_.begin(), deferred_.end(), std::greater<>{});
}

bool Runtime::has_invoke(const Component& c, std::string_view op) const {
    auto matches = [&](const Deferred& d) { return d.target.get() == &c && (op.empty() || d.op->name() == op); };
    return std::any_of(deferred_.begin(), deferred_.end(), matches) ||
           std::any_of(deferred_held_.begin(), deferred_held_.end(), matches);
}

std::size_t Runtime::pending_invoke_count() const { return deferred_.size() + deferred_held_.size(); }

void Runtime::run_deferred() {
    // Ordered by (due, seq). Calls scheduled during this phase carry later sequence numbers and
    // wait for the next frame; one due "now" may still sort ahead of an older call that is due
    // within the slack, so it is held aside rather than ending the phase early.
    const double now = time_.time();
    const std::uint64_t limit = deferred_seq_;
    while (!deferred_.empty() && deferred_.front().due <= now + kSlack) {
        std::pop_heap(deferred_.begin(), deferred_.end(), std::greater<>{});
        // Copied and removed before the call, since the callee may schedule or cancel calls and so
        // reshape deferred_.
        Deferred d = deferred_.back();
        deferred_.pop_back();
        // Say now is 2.0, one older call is due at 2.00000005 and another, as it runs, schedules a
        // call with delay 0. The new one, due at 2.0, comes to the front first; it is put aside
        // and the older one still runs in this frame.
        if (d.seq >= limit) {
            deferred_held_.push_back(d);
            continue;
        }
        if (Component* c = d.target.get(); c && !c->destroyed_) guarded(*c, "a deferred call", [&] { d.op->call(*c, Value{}); });
    }
    for (const Deferred& d : deferred_held_) {
        deferred_.push_back(d);
        std::push_heap(deferred_.begin(), deferred_.end(), std::greater<>{});
    }
    deferred_held_.clear();
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineId Runtime::start_routine(Component& owner, Routine::Handle handle, RoutineId parent) {
    // Takes over the coroutine: it is destroyed here when the owner cannot run it, and otherwise
    // belongs to its record. The result is 0 as well for a routine that ended in its first run, so
    // 0 alone does not mean failure.
    if (!handle) return 0;
    if (!owner.owner_->active_in_hierarchy_ || owner.destroyed_) {
        log_.warning("routine of " + std::string(owner.type_name()) + " not started: '" + owner.owner_->name() +
                     "' is inactive");
        handle.destroy();
        return 0;
    }
    RoutineId id = next_routine_id_++;
    // Set before the first resume, because a co_await on a child inside the routine uses this id
    // to find the owner.
    handle.promise().id = id;
    routines_.push_back({handle, &owner, Ref<Component>(owner), id, parent});
    std::size_t index = routines_.size() - 1;
    resume(index);
    return routines_[index].handle ? id : 0;
}

void Runtime::resume(std::size_t index) {
    Routine::Handle h = routines_[index].handle;
    // Tells stop_routine that the frame is executing, so that it flags the routine instead of
    // destroying it.
    routines_[index].running = true;
    h.resume();
    routines_[index].running = false;  // the vector may have grown meanwhile
    if (std::exception_ptr error = std::exchange(h.promise().error, nullptr)) {
        if (Component* owner = routines_[index].owner_ref.get()) {
            try {
                std::rethrow_exception(error);
            } catch (...) {
                component_failed(*owner, "a routine");  // its on_disable may start routines
            }
        }
    }
    RoutineRecord& r = routines_[index];
    // A routine suspends at its end and does not free its own frame, so the frame is destroyed
    // from here; the same goes for one flagged to stop while it ran.
    if (!h.done() && !r.stop) return;
    RoutineId parent = r.parent;
    h.destroy();
    r.handle = nullptr;
    // A parent waiting on this routine may go on.
    if (parent)
        for (auto& p : routines_)
            if (p.id == parent && p.handle) {
                // The parent is made ready but not resumed from here. Its record stands before the
                // child's, so a pass of run_routines that ends the child has already gone by the
                // parent, which continues in the next frame. For a child that ends in its first
                // run, start_routine returns 0 and ChildAwaiter lets the parent continue at once.
                if (p.handle.promise().wait.kind == WaitKind::child) p.handle.promise().wait.kind = WaitKind::ready;
                break;
            }
}

bool Runtime::routine_ready(const RoutineRecord& r) const {
    const WaitState& w = r.handle.promise().wait;
    if (time_.frame_count() <= w.since_frame) return false;
    switch (w.kind) {
        case WaitKind::ready:
        case WaitKind::frame: return true;
        case WaitKind::scaled: return time_.time() + kSlack >= w.until;
        case WaitKind::real: return time_.real_time() + kSlack >= w.until;
        case WaitKind::condition: return !w.condition || (*w.condition)();
        // Does not become ready by itself: resume or stop_routine changes the kind to ready once
        // the child is gone.
        case WaitKind::child: return false;
    }
    return false;
}

void Runtime::run_routines() {
    // n is fixed, so routines started during this pass, which have already run to their first
    // wait, are left for the next frame. Ended records keep their slot with a null handle until
    // the loop is over, which keeps the indexes right.
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineRecord& r = routines_[i];
        if (!r.handle || r.running) continue;
        // The owner has been freed; the routine's frame may refer to it and is dropped instead of
        // resumed.
        if (!r.owner_ref) {
            stop_routine(r.id);
            continue;
        }
        if (routine_ready(r)) resume(i);
    }
    std::erase_if(routines_, [](const RoutineRecord& r) { return !r.handle && !r.running; });
}

void Runtime::stop_routine(RoutineId id) {
    if (!id) return;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineRecord& r = routines_[i];
        if (r.id != id || !r.handle) continue;
        if (r.running) {
            // A coroutine cannot be destroyed while it is executing. The flag makes resume() do it
            // when the routine next suspends.
            r.stop = true;
        } else {
            r.handle.destroy();
            r.handle = nullptr;
        }
        break;
    }
    // Children stop with their parent; a parent waiting on a stopped child goes on.
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].parent == id && routines_[i].handle) stop_routine(routines_[i].id);
    // With the stopped routine gone, a parent that finds no live child left becomes ready. A child
    // flagged to stop counts as gone, though its frame may still be executing.
    for (auto& p : routines_)
        if (p.handle && p.handle.promise().wait.kind == WaitKind::child) {
            bool has_child = false;
            for (auto& c : routines_)
                if (c.parent == p.id && c.handle && !c.stop) has_child = true;
            if (!has_child) p.handle.promise().wait.kind = WaitKind::ready;
        }
}

// Null for a routine that has ended or whose owner is gone; ChildAwaiter then destroys the child
// and lets the parent go straight on.
Component* Runtime::routine_owner(RoutineId id) const {
    for (auto& r : routines_)
        if (r.id == id && r.handle) return r.owner_ref.get();
    return nullptr;
}

// Stopping one routine may stop others through the parent links, so handle and flag are tested
// afresh at each index.
void Runtime::stop_routines_of(const Component& c) {
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].owner == &c && routines_[i].handle && !routines_[i].stop) stop_routine(routines_[i].id);
}

void component_failed(Component& c, std::string_view callback) { Runtime::current().component_failed(c, callback); }

// For callbacks that belong to no component: the failure is logged and nothing is disabled. It
// needs an active catch handler, where std::current_exception() is set.
void callback_failed(std::string_view callback) {
    Runtime::current().log().error(std::string(callback) + " threw: " +
                                   runtime_exception_text(std::current_exception()));
}

// False without a main camera, and also when the camera's object is inactive or has no component
// with the operation.
bool send_to_main_camera(std::string_view op, const Value& arg) {
    GameObject* cam = main_camera();
    return cam && Runtime::current().send_message(*cam, op, arg);
}

// Reaches the one object that find_with_tag returns, not all that carry the tag.
bool send_to_tag(std::string_view tag, std::string_view op, const Value& arg) {
    GameObject* o = find_with_tag(tag);
    return o && Runtime::current().send_message(*o, op, arg);
}

}  // namespace engine
