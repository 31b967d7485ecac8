/*
 * Keeps the music slider, the stored value and GameManager1::music_volume in step through the
 * shared volume helpers.
 */
#include "game/audio/music_value.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/slider.hpp"
#include "game/audio/volume_slider.hpp"
#include "game/core/GameManager1.hpp"
#include "game/core/PrefKeys.hpp"

namespace game {

void music_value::set_value() {
    float v = detail::load_volume(keys::music_value, GameManager1::music_volume, sen_slider.get());
    engine::log().write("music value = " + std::to_string(v));
}

void music_value::on_slider_change() {
    // Stores first, because set_value reads the value back from the store; the other order would
    // put the old volume back on the slider.
    detail::store_volume(keys::music_value, sen_slider.get());
    set_value();
}

const engine::OpTable& music_value::operations() const {
    static const engine::OpTable table{
        {"set_value", &music_value::set_value},
        {"on_slider_change", &music_value::on_slider_change},
    };
    return table;
}

}  // namespace game
