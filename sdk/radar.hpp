#pragma once
// A HUD radar: a round display whose blips show the objects with `target_tag` around the object
// with `centre_tag`, turned so the centre object's forward points up. Blips are children made
// once (at most `max_blips`); targets beyond `range` are not shown. The target list is looked
// up again every `refresh_seconds` of real time; positions follow every frame.
//
//   auto& radar = display.add<sdk::Radar>();   // display: an interface rectangle

#include <string>
#include <vector>

#include "engine/component.hpp"

namespace sdk {

class Radar : public engine::Component {
public:
    std::string target_tag = "enemy_soldier";
    std::string centre_tag = "Player";
    float range = 80;             // world units at the rim
    float radius = 60;            // display units of the rim
    int max_blips = 32;
    float refresh_seconds = 0.5f;
    std::string blip_picture = "radar_blip";
    float blip_size = 10;

    // Blips shown in the last frame.
    int visible_blips() const { return visible_; }

    void awake() override;
    void update() override;

private:
    std::vector<engine::Ref<engine::GameObject>> blips_;
    std::vector<engine::Ref<engine::GameObject>> targets_;
    double next_refresh_ = 0;
    int visible_ = 0;
};

}  // namespace sdk
