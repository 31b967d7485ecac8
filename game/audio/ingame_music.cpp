/*
 * Starts the object's source at volume 0.3 and swaps its clip on the "change_music" message, which
 * leaves the volume as it is.
 */
#include "game/audio/ingame_music.hpp"

#include "engine/game_object.hpp"

namespace game {

void ingame_music::start() {
    auto* source = game_object().get<engine::AudioSource>();
    if (!source) return;
    source->play();
    source->volume = 0.3f;
}

void ingame_music::change_music(int i) {
    auto* source = game_object().get<engine::AudioSource>();
    if (!source) return;
    source->stop();
    // The clip changes between stop and play, so the new one is what starts.
    source->clip = i == 1 ? clip1 : clip2;
    source->play();
}

const engine::OpTable& ingame_music::operations() const {
    static const engine::OpTable table{{"change_music", &ingame_music::change_music}};
    return table;
}

}  // namespace game
