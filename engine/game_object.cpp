/*
 * Keeps the object's own data and passes on to the runtime what affects other objects or its
 * records: tags, activity, messages and new components.
 */
#include "engine/game_object.hpp"

#include "engine/runtime.hpp"

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(&runtime), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::set_tag(std::string tag) {
    if (tag.empty()) tag = "Untagged";
    if (tag == tag_) return;
    // The old tag is saved because retag runs once tag_ already holds the new one.
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    runtime_->retag(*this, old);
}

void GameObject::set_active(bool active) { runtime_->set_active(*this, active); }

bool GameObject::send_message(std::string_view operation, const Value& arg) {
    return runtime_->send_message(*this, operation, arg);
}

void GameObject::attach(std::unique_ptr<Component> c, std::string_view type_name, std::uint16_t callbacks) {
    Component& ref = *c;
    // Owner, name and callback flags are set before the runtime learns of the component, since its
    // callbacks may use them.
    ref.owner_ = this;
    ref.type_name_ = type_name;
    ref.callbacks_ = callbacks;
    components_.push_back(std::move(c));
    runtime_->attach_component(*this, ref);
}

std::string GameObject::path() const {
    std::string p = name_;
    // Each ancestor goes in front: "C" under "B" under "A" gives "A/B/C".
    for (GameObject* o = parent(); o; o = o->parent()) p = o->name_ + "/" + p;
    return p;
}

}  // namespace engine
