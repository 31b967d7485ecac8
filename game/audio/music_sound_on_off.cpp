/*
 * Gathers the object's audio sources afresh on each pass and writes the stored volume to them. The
 * passes from awake, start and on_enable set volume only; the one from update also sets the mute
 * flag on sound objects.
 */
#include "game/audio/music_sound_on_off.hpp"

#include "engine/runtime.hpp"
#include "game/core/GameManager1.hpp"
#include "game/core/PrefKeys.hpp"

namespace game {

void music_sound_on_off::apply(bool every_frame_pass) {
    AudioSources.clear();  // keeps its storage: no allocation in a steady frame
    for (auto& c : game_object().components())
        if (auto* s = dynamic_cast<engine::AudioSource*>(c.get())) AudioSources.emplace_back(s);
    auto& prefs = engine::prefs();
    if (isMusic) {
        // A stored 0.6 plays at 0.4, and a stored 1 at about 0.67; a missing key reads as 0, which
        // is silent.
        const float volume = prefs.get_float(keys::music_value, 0) / 1.5f;
        for (auto& s : AudioSources) s->volume = volume;
    } else {
        const float volume = prefs.get_float(keys::sound_value, 0);
        for (auto& s : AudioSources) {
            s->volume = volume;
            if (every_frame_pass) s->mute = volume == 0 || GameManager1::isSoundMute;
        }
    }
}

void music_sound_on_off::stop_ingame_play_vic() {
    if (!isMusic || !victory_sound) return;
    if (auto* source = game_object().get<engine::AudioSource>()) source->play_one_shot(victory_sound, 1);
}

const engine::OpTable& music_sound_on_off::operations() const {
    static const engine::OpTable table{{"stop_ingame_play_vic", &music_sound_on_off::stop_ingame_play_vic}};
    return table;
}

}  // namespace game
