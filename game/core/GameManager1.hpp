#pragma once
// The audio settings of the running process. Any GameManager1 in a scene reloads the mute flags
// from the store when it is created.

#include "engine/component.hpp"

namespace game {

class GameManager1 : public engine::Component {
public:
    static bool isMusicMute;
    static bool isSoundMute;
    static float music_volume;
    static float sound_volume;
    static float PLayerSen;
    static bool make_weapon_selection;

    void awake() override;

    // True only for the exact text "yes".
    static bool is_yes(std::string_view text) { return text == "yes"; }
    static void reset_statics();
};

}  // namespace game
