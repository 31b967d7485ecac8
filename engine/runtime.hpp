#pragma once
// The runtime: owns the objects of the loaded scenes and every engine service, and runs frames.
//
// Order of one frame (Runtime::frame):
//   1. input and pointer events: the interface event system turns this frame's pointer input
//      into pointer callbacks; button clicks (and their bound operations) run here
//   2. clocks advance: real time by the frame's real seconds, game time by that x time scale
//   3. physics step (only when game time advances) and trigger callbacks
//   4. start of every component that became active and enabled since the last start phase
//   5. update, in the order the components were added
//   6. routines whose wait is over (a routine never resumes in the frame it began waiting)
//   7. deferred calls that are due (those scheduled during this phase wait for the next frame)
//   8. late_update, then on_gui
//   9. end of frame: objects marked for destruction are destroyed, a requested scene switch
//      happens, a background load advances, and the preference store commits this frame's writes
// Objects created during a frame are awoken and enabled at once; they start in phase 4 of the
// next frame and update from then on. Destruction is marked at once and carried out in phase 9.
//
// An exception that escapes a component (awake, start, a per-frame call, a message, a button, a
// deferred call, a routine, a physics or pointer callback) never ends the game: it is logged
// with the component's and the object's names and that component is disabled.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/application.hpp"
#include "engine/display.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/prefab.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"

namespace engine {

class Physics;
class Audio;
class Gui;
class UiEvents;
class Values;

struct RuntimeConfig {
    // Folder of the preference store; empty keeps the store in memory only.
    std::filesystem::path data_dir;
    // Folder of the game's content (pictures, clips, tables); empty uses the one beside the
    // executable (engine/content_dir.hpp).
    std::filesystem::path content_dir;
    std::uint64_t seed = 1;
    bool debug_build = false;
    bool log_echo = true;
    // A file the log is written to as well; empty for none.
    std::filesystem::path log_file;
    // How long a start waits for a preference store another program holds locked.
    double prefs_lock_wait_seconds = 30;
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime in use; there is one at a time.
    static Runtime& current();
    static bool exists();

    // Runs one frame that took `real_seconds` of real time.
    void frame(double real_seconds);
    // Commits the preference store; call before the process ends.
    void shutdown();

    // --- services ---
    Time& time() { return time_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Prefs& prefs() { return prefs_; }
    Input& input() { return input_; }
    Application& app() { return app_; }
    // The window's video settings, place and focus (engine/display.hpp).
    Display& display() { return display_; }
    SceneManager& scenes() { return scenes_; }
    Physics& physics() { return *physics_; }
    Audio& audio() { return *audio_; }
    Gui& gui() { return *gui_; }
    UiEvents& ui_events() { return *ui_events_; }
    // Named values scripts read and set (engine/values.hpp).
    Values& values() { return *values_; }
    const RuntimeConfig& config() const { return config_; }
    const std::filesystem::path& content_dir() const { return content_dir_; }

    // --- objects ---
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    // A copy of the template at a world position and rotation (under `parent` when given).
    GameObject& instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    void destroy(GameObject& object);
    void destroy(GameObject& object, float delay_seconds);  // scaled time
    void destroy(Component& component);
    void dont_destroy_on_load(GameObject& object);

    // Every live object, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Active objects with this tag (through an index, not a scan).
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    // An active object by name (roots and children alike).
    GameObject* find_active(std::string_view name) const;
    // Scenario paths: "a/b/c" from a root named a; "*/b/c" from the first b anywhere, active or not.
    GameObject* find_path(std::string_view path) const;
    // Components of type T on active objects (enabled or not), in creation order.
    template <class T>
    std::vector<T*> find_all_of_type() const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o->active_in_hierarchy() && !o->pending_destroy_)
                for (T* t : o->get_all<T>()) out.push_back(t);
        return out;
    }
    template <class T>
    T* find_of_type() const {
        for (auto& o : objects_)
            if (o->active_in_hierarchy() && !o->pending_destroy_)
                if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    // The active object tagged "MainCamera".
    GameObject* main_camera() const { return find_with_tag("MainCamera"); }

    // Named message to every component of `target` that has the operation; nothing happens (and
    // no error) when none has it or the object is inactive. A wrong argument kind is logged.
    bool send_message(GameObject& target, std::string_view operation, const Value& arg = {});
    // Calls one operation on one component regardless of activation (button bindings).
    bool call(Component& component, std::string_view operation, const Value& arg = {});

    // Runs `f`, a callback of `c`; an exception from it is handled by component_failed. True
    // when it returned normally.
    template <class F>
    bool guarded(Component& c, const char* callback, F&& f) {
        try {
            f();
            return true;
        } catch (...) {
            component_failed(c, callback);
            return false;
        }
    }
    // Call from a catch block: logs the exception with the component's and its object's names
    // and disables the component (calling its on_disable once, itself guarded).
    void component_failed(Component& c, std::string_view callback);

    // --- scene construction ---
    // While a construction scope is open, new components are not awoken; when the outermost
    // scope closes, every object created in it that is active is awoken and enabled, in
    // creation order. Scene builders and prefab copies run inside one.
    class Construction {
    public:
        explicit Construction(Runtime& rt);
        ~Construction();
        Construction(const Construction&) = delete;

    private:
        Runtime& rt_;
    };
    bool constructing() const { return construction_depth_ > 0; }

    // Frame phase for tests and tools.
    enum class Phase { idle, input, clocks, physics, start, update, routines, deferred, late_update, end_of_frame };
    Phase phase() const { return phase_; }

    // Live routines and deferred calls not yet run, for tests and tools.
    std::size_t routine_count() const { return routines_.size(); }
    std::size_t pending_invoke_count() const;

private:
    // What objects, components, transforms and routines tell the runtime; game code goes
    // through their own calls (GameObject::set_active, Component::invoke, ...).
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend struct Routine::ChildAwaiter;
    void attach_component(GameObject& owner, Component& c);
    void set_active(GameObject& object, bool active);
    void reparented(GameObject& object);
    void set_enabled(Component& c, bool enabled);
    void retag(GameObject& object, const std::string& old_tag);
    void schedule_invoke(Component& c, const OpEntry& op, float delay);
    void cancel_invokes(const Component& c, std::string_view op);
    bool has_invoke(const Component& c, std::string_view op) const;
    RoutineId start_routine(Component& owner, Routine::Handle handle, RoutineId parent = 0);
    void stop_routine(RoutineId id);
    Component* routine_owner(RoutineId id) const;
    void stop_routines_of(const Component& c);

    struct RoutineRecord {
        Routine::Handle handle;
        Component* owner;
        Ref<Component> owner_ref;
        RoutineId id;
        RoutineId parent;
        bool running = false;
        bool stop = false;
    };
    struct Deferred {
        double due;
        std::uint64_t seq;
        Ref<Component> target;
        const OpEntry* op;
        bool operator>(const Deferred& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct TimedDestroy {
        double due;
        Ref<GameObject> target;
    };

    template <void (Component::*Callback)()>
    void run_each(const std::vector<Component*>& list, const char* name);
    void run_on_gui();
    void awake(Component& c);
    void call_on_destroy(Component& c);
    void awake_and_enable(GameObject& object);
    void enable_component(Component& c);
    void disable_component(Component& c);
    void update_hierarchy_activity(GameObject& object);
    void run_start_phase();
    void run_routines();
    void run_deferred();
    void resume(std::size_t index);
    bool routine_ready(const RoutineRecord& r) const;
    void end_of_frame();
    void destroy_now(GameObject& object);
    void switch_scene(const std::string& name);
    void compact();
    void mark_destroy(GameObject& object);

    RuntimeConfig config_;
    std::filesystem::path content_dir_;
    Time time_;
    Log log_;
    Random random_;
    Prefs prefs_;
    Input input_;
    Application app_;
    Display display_;
    SceneManager scenes_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Gui> gui_;
    std::unique_ptr<UiEvents> ui_events_;
    std::unique_ptr<Values> values_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<std::string, std::vector<GameObject*>> by_tag_;
    std::vector<Component*> updaters_, late_updaters_, gui_drawers_;
    std::vector<Ref<Component>> start_queue_;
    std::vector<GameObject*> destroy_queue_;
    // Handles, not pointers: a component queued from a callback while its object is being
    // destroyed is freed with the object before its turn comes.
    std::vector<Ref<Component>> component_destroy_queue_;
    std::vector<TimedDestroy> timed_destroys_;
    std::vector<GameObject*> constructed_;
    std::vector<RoutineRecord> routines_;
    std::vector<Deferred> deferred_;  // min-heap on (due, seq)
    std::vector<Deferred> deferred_held_;  // scheduled during the running deferred phase
    std::uint64_t deferred_seq_ = 0;
    RoutineId next_routine_id_ = 1;
    std::uint64_t next_serial_ = 1;
    int construction_depth_ = 0;
    bool lists_dirty_ = false;
    Phase phase_ = Phase::idle;
};

// Shorthands for the runtime in use, so game code reads like the engine's own API.
inline Runtime& runtime() { return Runtime::current(); }
inline Time& time() { return Runtime::current().time(); }
inline Prefs& prefs() { return Runtime::current().prefs(); }
inline Log& log() { return Runtime::current().log(); }
inline Random& random() { return Runtime::current().random(); }
inline Input& input() { return Runtime::current().input(); }
inline Application& app() { return Runtime::current().app(); }
inline Display& display() { return Runtime::current().display(); }
inline SceneManager& scenes() { return Runtime::current().scenes(); }
inline GameObject& create_object(std::string name, GameObject* parent = nullptr) {
    return Runtime::current().create_object(std::move(name), parent);
}
inline GameObject& instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr) {
    return Runtime::current().instantiate(prefab, position, rotation, parent);
}
inline void destroy(GameObject& object) { Runtime::current().destroy(object); }
inline void destroy(GameObject& object, float delay) { Runtime::current().destroy(object, delay); }
inline void destroy(Component& component) { Runtime::current().destroy(component); }
inline GameObject* find_with_tag(std::string_view tag) { return Runtime::current().find_with_tag(tag); }
inline GameObject* main_camera() { return Runtime::current().main_camera(); }
inline bool send_message(GameObject& target, std::string_view op, const Value& arg = {}) {
    return Runtime::current().send_message(target, op, arg);
}
// Sends to the main camera, if there is one (the interface sound player lives there).
bool send_to_main_camera(std::string_view op, const Value& arg = {});
// Sends to the active object with `tag`, if there is one.
bool send_to_tag(std::string_view tag, std::string_view op, const Value& arg = {});

}  // namespace engine
