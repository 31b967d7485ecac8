#pragma once
// Interface event system (filled in by the interface module).

namespace engine {

class Runtime;

class UiEvents {
public:
    explicit UiEvents(Runtime& runtime);
    ~UiEvents();
    // Turns this frame's pointer input into pointer callbacks and button clicks.
    void process();

private:
    Runtime& runtime_;
};

}  // namespace engine
