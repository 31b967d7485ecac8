#pragma once
// The level's on-screen buttons on keys and controller buttons: the key map's medic kit, air
// strike and auto-shoot actions press those buttons as a tap does, and the zoom actions (the
// mouse wheel, = and -, the pad's up and down) turn the scope's zoom ring while scoped. Only
// while the level is played. Each button shows its key, or its controller button, beside it
// for the device in use (nothing for a finger).

#include <string_view>
#include <vector>

#include "engine/component.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace fps {
class IronSights;
}

namespace game {

class pointer_capture;
class radial_slider_zoom;

class hud_keys : public engine::Component {
public:
    struct Shortcut {
        std::string_view action;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> hint;           // the key shown in the button's corner
        engine::Ref<engine::GameObject> chip;     // the dark chip behind it, shown with it
    };
    std::vector<Shortcut> shortcuts;
    engine::Ref<pointer_capture> capture;
    engine::Ref<radial_slider_zoom> zoom;
    engine::Ref<fps::IronSights> sights;
    static constexpr float zoom_step = 10;  // percent of the ring per wheel turn or key press

    void start() override;
    void update() override;

private:
    void refresh_hints();
    int hint_device_ = -1;
};

}  // namespace game
