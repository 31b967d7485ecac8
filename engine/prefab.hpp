#pragma once
// A template for objects that are created while the game runs (enemies, effects, the jet).
// It is a named builder: instantiate() creates a root object at the given place and hands it
// to the builder, which adds components and children and fills in their fields. The copy is
// awoken and enabled only once the builder has finished, so awake sees the filled fields.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;
    Prefab() = default;
    Prefab(std::string name, Builder build)
        : name_(std::move(name)), build_(std::make_shared<const Builder>(std::move(build))) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return build_ != nullptr; }
    void build(GameObject& root) const { (*build_)(root); }
    bool operator==(const Prefab& o) const { return build_ == o.build_; }

private:
    std::string name_;
    std::shared_ptr<const Builder> build_;
};

}  // namespace engine
