#pragma once
// A scene object: name, tag, layer, active flag, transform and hierarchy, and the components
// it owns. Objects are created and destroyed through the runtime (engine::create_object,
// engine::instantiate, engine::destroy); references to them are Ref<GameObject>.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.hpp"
#include "engine/transform.hpp"
#include "engine/value.hpp"

namespace engine {

class Runtime;

class GameObject final : public Object {
public:
    GameObject(Runtime& runtime, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    bool active_self() const { return active_self_; }
    // Active and every ancestor active.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // Shows or hides the object; enable and disable callbacks cascade through the children.
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return transform_.parent(); }

    // Adds a component. Outside scene construction it is awoken and enabled at once when the
    // object is active; during construction that happens when the scene (or copy) is complete.
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned), type_name_of<T>(), callbacks_of<T>());
        return ref;
    }
    // First component of type T on this object, or nullptr.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // First component of a marked kind, as the base class T that marks it (Graphic for
    // kind_graphic, ...), or nullptr: get<T>() without the type query.
    template <class T>
    T* get_kind(Component::Kind kind) const {
        for (auto& c : components_)
            if (!c->destroyed_ && c->is_kind(kind)) return static_cast<T*>(c.get());
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_all() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object or a descendant (depth first); inactive children only with include_inactive.
    template <class T>
    T* get_in_children(bool include_inactive = false) const {
        if (auto* t = get<T>()) return t;
        for (GameObject* child : transform_.children())
            if (include_inactive || child->active_in_hierarchy())
                if (auto* t = child->get_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_all_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        collect_in_children(out, include_inactive);
        return out;
    }
    // This object or its nearest ancestor that has a T.
    template <class T>
    T* get_in_parent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Sends a named message to every component of this object that has the operation (only when
    // the object is active). Returns true when some component received it.
    bool send_message(std::string_view operation, const Value& arg = {});

    // Scene membership.
    bool survives_scene_load() const { return persistent_; }
    bool pending_destroy() const { return pending_destroy_; }
    Runtime& runtime() const { return *runtime_; }
    // Position in creation order (stable while the object lives).
    std::uint64_t serial() const { return serial_; }

    // Path of names from the root, joined by "/".
    std::string path() const;

private:
    friend class Runtime;
    friend class Transform;

    template <class T>
    static constexpr std::uint16_t callbacks_of() {
        std::uint16_t f = 0;
        using C = Component;
        using PE = const PointerEvent&;
        if constexpr (!std::is_same_v<decltype(&T::update), void (C::*)()>) f |= C::cb_update;
        if constexpr (!std::is_same_v<decltype(&T::late_update), void (C::*)()>) f |= C::cb_late_update;
        if constexpr (!std::is_same_v<decltype(&T::on_gui), void (C::*)(Gui&)>) f |= C::cb_on_gui;
        if constexpr (!std::is_same_v<decltype(&T::on_pointer_down), void (C::*)(PE)>) f |= C::cb_pointer_down;
        if constexpr (!std::is_same_v<decltype(&T::on_pointer_up), void (C::*)(PE)>) f |= C::cb_pointer_up;
        if constexpr (!std::is_same_v<decltype(&T::on_pointer_click), void (C::*)(PE)>) f |= C::cb_pointer_click;
        if constexpr (!std::is_same_v<decltype(&T::on_begin_drag), void (C::*)(PE)>) f |= C::cb_begin_drag;
        if constexpr (!std::is_same_v<decltype(&T::on_drag), void (C::*)(PE)>) f |= C::cb_drag;
        if constexpr (!std::is_same_v<decltype(&T::on_end_drag), void (C::*)(PE)>) f |= C::cb_end_drag;
        if constexpr (!std::is_same_v<decltype(&T::on_trigger_enter), void (C::*)(Collider&)>) f |= C::cb_trigger;
        return f;
    }
    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
        for (auto* t : get_all<T>()) out.push_back(t);
        for (GameObject* child : transform_.children())
            if (include_inactive || child->active_in_hierarchy()) child->collect_in_children(out, include_inactive);
    }
    void attach(std::unique_ptr<Component> c, std::string_view type_name, std::uint16_t callbacks);

    Runtime* runtime_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;  // set by the runtime once the object is placed
    bool persistent_ = false;
    bool pending_destroy_ = false;
    bool under_construction_ = false;
    std::uint64_t serial_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Scene objects held by handle, which may be gone (an optional part of a scene, a destroyed
// panel): showing or hiding one that is gone does nothing, and one that is gone is not active.
inline void show(const Ref<GameObject>& object, bool visible) {
    if (GameObject* o = object.get()) o->set_active(visible);
}
inline bool active_self(const Ref<GameObject>& object) { return object && object->active_self(); }
inline bool active_in_hierarchy(const Ref<GameObject>& object) { return object && object->active_in_hierarchy(); }

}  // namespace engine
