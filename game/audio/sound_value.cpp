/*
 * Keeps the sound slider, the stored value and GameManager1::sound_volume in step through the
 * shared volume helpers.
 */
#include "game/audio/sound_value.hpp"

#include "engine/ui/slider.hpp"
#include "game/audio/volume_slider.hpp"
#include "game/core/GameManager1.hpp"
#include "game/core/PrefKeys.hpp"

namespace game {

void sound_value::set_value() { detail::load_volume(keys::sound_value, GameManager1::sound_volume, sen_slider.get()); }

void sound_value::on_slider_change() {
    // The store must come before the reload, which copies the clamped value to the slider and the
    // settings.
    detail::store_volume(keys::sound_value, sen_slider.get());
    set_value();
}

const engine::OpTable& sound_value::operations() const {
    static const engine::OpTable table{
        {"set_value", &sound_value::set_value},
        {"on_slider_change", &sound_value::on_slider_change},
    };
    return table;
}

}  // namespace game
