#pragma once
// Physics service (filled in by the physics module).

namespace engine {

class Runtime;

class Physics {
public:
    explicit Physics(Runtime& runtime);
    ~Physics();
    // Advances rigid bodies by `dt` seconds of game time and reports trigger contacts.
    void step(float dt);

private:
    Runtime& runtime_;
};

}  // namespace engine
