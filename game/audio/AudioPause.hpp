#pragma once
// Mutes the first audio source of this object by the settings: a mute flag silences only
// together with a volume at 0 or below.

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
