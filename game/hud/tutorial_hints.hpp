#pragma once
// The tutorial's hints that teach a touch-only control ("TAP FIRE TO SHOOT") say instead, while
// the mouse and keys or a controller play, which key or button does it as the player has them
// ("SHOOT WITH LEFT BUTTON", "SHOOT WITH RT"): those controls are hidden then. A finger gets the
// hint as written. The hint's own label keeps its translation; this only puts the other text
// in while it shows.

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"

namespace engine {
class Text;
}

namespace game {

class tutorial_hints : public engine::Component {
public:
    struct Hint {
        engine::Ref<engine::Text> text;
        std::string touch_key;       // the hint as written, its translation key
        std::string_view keys_key;   // with keys or a controller: a translation key, "{0}" the keys
        std::vector<std::string_view> actions;  // whose keys go in, in this order
        std::string_view pad_keys;   // a controller's name for them when no button is bound ("LEFT STICK")
    };
    std::vector<Hint> hints;

    // The text of `hint` for the device in use now.
    static std::string text_for(const Hint& hint);

    void late_update() override;

private:
    void refresh();
    int device_ = -1;
    std::vector<std::string> shown_;  // the text for each hint on the current device
};

}  // namespace game
