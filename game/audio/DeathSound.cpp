#include "game/audio/DeathSound.hpp"

#include "engine/runtime.hpp"
#include "engine/statics.hpp"

namespace game {

int DeathSound::vocalnum = 0;

namespace {
const engine::StaticReset reset_DeathSound{[] { DeathSound::vocalnum = 0; }};
}

void DeathSound::on_enable() {
    const int count = static_cast<int>(MyDeathSouns.size());
    if (count == 0) return;
    int index = 0;
    if (count >= 2) {
        // A draw that repeats the last cry is drawn again; with two or more clips this ends.
        do {
            index = engine::random().range(0, count);
        } while (index == vocalnum);
    }
    vocalnum = index;
    if (auto* source = game_object().get<engine::AudioSource>())
        if (const auto& clip = MyDeathSouns[static_cast<std::size_t>(index)]) source->play_one_shot(clip, 1);
}

}  // namespace game
