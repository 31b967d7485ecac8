#pragma once
// A scene's background music, on this object's source.

#include "engine/audio.hpp"

namespace game {

class ingame_music : public engine::Component {
public:
    engine::Clip clip1, clip2;

    // clip1 for 1, clip2 for anything else; restarts the music.
    void change_music(int i);

    void start() override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
