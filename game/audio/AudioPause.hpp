#pragma once
// Mutes the first audio source of this object while its channel is off (MUSIC OFF or SOUND OFF
// in the settings), whatever the channel's slider says, and unmutes it when the channel is on.

#include "engine/component.hpp"

namespace game {

class AudioPause : public engine::Component {
public:
    bool isMusic = false;

    void awake() override { load(); }
    void start() override { load(); }
    void update() override;

private:
    void load();
};

}  // namespace game
