/*
 * Shows the upgraded magazine size as icons: start paints the size held in game_data and then
 * remembers it, and set_bullet_active compares later numbers with it, called directly or by name.
 */
#include "game/level/clip_size_manager.hpp"

#include "game/core/game_data.hpp"

namespace game {

void clip_size_manager::start() {
    const int clip = game_data::Instance()->ist_clip_size;
    set_bullet_active(clip);
    last_time_bullets = clip;
}

void clip_size_manager::set_bullet_active(int numbers) {
    if (numbers < last_time_bullets && fired_bullet_anim) fired_bullet_anim->set_active(true);
    // With numbers = 3, icons 1 to 3 are shown and 4 upwards hidden; 0 hides them all. Empty slots
    // are skipped.
    for (std::size_t i = 1; i < bullets.size(); ++i)
        if (engine::GameObject* icon = bullets[i].get()) icon->set_active(numbers >= int(i));
}

const engine::OpTable& clip_size_manager::operations() const {
    static const engine::OpTable table{{"set_bullet_active", &clip_size_manager::set_bullet_active}};
    return table;
}

}  // namespace game
