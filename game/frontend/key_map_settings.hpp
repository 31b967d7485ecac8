#pragma once
// The settings' keys page: each action of play with its two keys. Pressing a key's button
// waits for the next key, mouse button or wheel turn, which takes that place (and leaves the
// action that had it); Esc cancels the wait and Backspace empties the place. F11 and Esc
// belong to the window and to going back, so they are not taken. RESET KEYS brings back
// every default. The map is stored at once.

#include <string>
#include <vector>

#include "engine/component.hpp"

namespace engine {
class Image;
class Text;
enum class Key;
}  // namespace engine

namespace game {

class key_map_settings : public engine::Component {
public:
    struct Place {
        std::string action;
        int slot = 0;  // 0 or 1
        engine::Ref<engine::Text> label;
    };
    std::vector<Place> places;  // the buttons' arguments are indexes into this list
    engine::Ref<engine::GameObject> prompt;  // shown while waiting
    engine::Ref<engine::Text> prompt_action;

    // Waits for a key for place `index`.
    void rebind(int index);
    void reset_keys();
    bool waiting() const { return waiting_ >= 0; }
    // What waiting takes: the first key, mouse button or wheel turn pressed this frame.
    void take(engine::Key key);

    void on_enable() override;
    void on_disable() override;
    void update() override;
    const engine::OpTable& operations() const override;

private:
    void refresh();
    void stop_waiting();
    int waiting_ = -1;
    bool armed_ = false;  // false in the frame the wait began
};

}  // namespace game
