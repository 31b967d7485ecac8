/*
 * Chooses between two pictures by comparing a stored preference with "yes". The first choice is
 * made in awake; the two named operations make it again for the music or the sound key.
 */
#include "game/frontend/sprite_switch.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"
#include "game/core/PrefKeys.hpp"

namespace game {

void sprite_switch::awake() {
    image_com = game_object().get<engine::Image>();
    if (watches_sound)
        sprite_swap2();
    else
        sprite_swap();
}

void sprite_switch::sprite_swap() {
    if (!image_com) image_com = game_object().get<engine::Image>();  // a toggle before the button was first shown
    // The picture follows the stored text, not a flag kept here, so the preference must be written
    // before this is called.
    if (image_com) image_com->set_picture(engine::prefs().get_string(keys::Music) == "yes" ? image_2 : image_1);
}

void sprite_switch::sprite_swap2() {
    if (!image_com) image_com = game_object().get<engine::Image>();
    if (image_com) image_com->set_picture(engine::prefs().get_string(keys::Sound) == "yes" ? image_2 : image_1);
}

const engine::OpTable& sprite_switch::operations() const {
    static const engine::OpTable table{
        {"sprite_swap", &sprite_switch::sprite_swap},
        {"sprite_swap2", &sprite_switch::sprite_swap2},
    };
    return table;
}

}  // namespace game
