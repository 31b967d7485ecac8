/*
 * Paints one mark per campaign level from the maps' stored counters, then moves the glow to the
 * newest open level. on_enable reads the counters of all maps before painting, because whether a
 * map is open can depend on the map before it.
 */
#include "game/frontend/campaign_strip.hpp"

#include <array>
#include <string>

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/transform.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/level_progress.hpp"

namespace game {

void campaign_strip::on_enable() {
    namespace lp = level_progress;
    // Read quietly: the map and level screens already say in the log what they clamp.
    std::array<int, lp::maps> newest{};
    // The limit is one past the last level, since a counter above levels_per_map means the whole
    // map is won.
    for (int m = 0; m < lp::maps; ++m) newest[std::size_t(m)] = lp::read(keys::levels_unlocked_map(m), lp::levels_per_map + 1).value;
    engine::Button* newest_mark = nullptr;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        engine::Button* mark = marks[k].get();
        if (!mark) continue;
        // Were there 10 levels to a map, entry 12 would be map 1 (counted from 0), level 3.
        const int m = int(k) / lp::levels_per_map, level = int(k) % lp::levels_per_map + 1;
        if (m >= lp::maps) break;
        const int top = newest[std::size_t(m)];
        // Testing m == 0 first keeps m - 1 from going below zero. A later map opens by its own
        // progress or by the previous map being finished.
        const bool open = m == 0 || top > 1 || newest[std::size_t(m - 1)] > lp::levels_per_map;
        const bool reached = open && level <= top;
        mark->set_interactable(reached);
        if (auto* image = mark->game_object().get<engine::Image>()) image->set_picture(reached ? "level_open" : "level_locked");
        // Later maps overwrite earlier ones, so the glow goes to the furthest match. A finished
        // map's counter is past its last level and matches no mark.
        if (open && level == top) newest_mark = mark;
    }
    if (engine::GameObject* g = glow.get()) {
        g->set_active(newest_mark != nullptr);
        if (newest_mark) {
            g->transform().set_parent(&newest_mark->game_object(), false);
            g->transform().set_local_position({0, 0, 0});
        }
    }
}

void campaign_strip::open_map(int m) {
    if (m < 0 || m >= static_cast<int>(cards.size())) return;
    if (engine::Button* card = cards[static_cast<std::size_t>(m)].get()) card->click();
}

const engine::OpTable& campaign_strip::operations() const {
    static const engine::OpTable table{
        {"open_map", &campaign_strip::open_map},
    };
    return table;
}

}  // namespace game
