/*
 * Plays the audio source on the same object when the named message "PLaySound" arrives; an object
 * without a source stays silent.
 */
#include "game/audio/FooterSound.hpp"

#include "engine/audio.hpp"
#include "engine/game_object.hpp"

namespace game {

void FooterSound::PLaySound() {
    if (auto* source = game_object().get<engine::AudioSource>()) source->play();
}

const engine::OpTable& FooterSound::operations() const {
    static const engine::OpTable table{{"PLaySound", &FooterSound::PLaySound}};
    return table;
}

}  // namespace game
