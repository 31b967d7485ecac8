/*
 * Keeps the slider, the stored PlayerSen and the walker in step. Enabling and a slider change both
 * end in set_value, which paints the slider from the store and then tells the walker, so a new
 * value must be stored first.
 */
#include "game/frontend/PlayerSpeedSlider.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/ui/slider.hpp"
#include "fps/player_walker.hpp"
#include "game/core/PrefKeys.hpp"

namespace game {

void PlayerSpeedSlider::on_enable() {
    sen_slider = game_object().get<engine::Slider>();
    set_value();
}

void PlayerSpeedSlider::set_value() {
    auto& prefs = engine::prefs();
    // A missing key is seeded with 0.5, so the read below finds a stored value.
    if (!prefs.has(keys::PlayerSen)) prefs.set_float(keys::PlayerSen, 0.5f);
    // Set without notifying, since a change callback here would lead back into set_value.
    if (sen_slider) sen_slider->set_value_without_notify(prefs.get_float(keys::PlayerSen));
    if (PlayerWalker) PlayerWalker->adjust_speed();
}

void PlayerSpeedSlider::OnSliderChange() {
    if (sen_slider) engine::prefs().set_float(keys::PlayerSen, std::clamp(sen_slider->value(), 0.0f, 1.0f));
    set_value();
}

const engine::OpTable& PlayerSpeedSlider::operations() const {
    static const engine::OpTable table{
        {"set_value", &PlayerSpeedSlider::set_value},
        {"OnSliderChange", &PlayerSpeedSlider::OnSliderChange},
    };
    return table;
}

}  // namespace game
