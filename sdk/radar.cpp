/*
 * Fills a pool of blip images once in awake, all hidden, then reuses them every update instead of
 * creating or destroying any. Each update may renew the target list, places one blip per target
 * that passes the checks, and hides the rest. The count of placed blips doubles as the index of
 * the next free one, so the blips in use sit at the front of the pool.
 */
#include "sdk/radar.hpp"

#include <cmath>

#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/image.hpp"

namespace sdk {

void Radar::awake() {
    blips_.reserve(std::size_t(max_blips));
    targets_.reserve(std::size_t(max_blips));
    for (int i = 0; i < max_blips; ++i) {
        engine::Image& blip = engine::make_image("blip_" + std::to_string(i), game_object(), {0, 0},
                                                 {blip_size, blip_size}, blip_picture);
        blip.raycast_target = false;
        blip.game_object().set_active(false);
        blips_.emplace_back(&blip.game_object());
    }
}

void Radar::update() {
    auto& rt = engine::runtime();
    // next_refresh_ starts at 0, so the first update already looks targets up.
    if (rt.time().real_time() >= next_refresh_) {
        next_refresh_ = rt.time().real_time() + refresh_seconds;
        targets_.clear();
        for (engine::GameObject* o : rt.find_all_with_tag(target_tag)) {
            if (int(targets_.size()) >= max_blips) break;
            targets_.emplace_back(o);
        }
    }
    engine::GameObject* centre = rt.find_with_tag(centre_tag);
    int shown = 0;
    if (centre) {
        const engine::Vec3 c = centre->transform().position();
        const engine::Vec3 f = centre->transform().forward();
        const float yaw = std::atan2(f.x, f.z);
        const float cs = std::cos(yaw), sn = std::sin(yaw);
        for (auto& t : targets_) {
            engine::GameObject* o = t.get();
            // The list can be refresh_seconds old, so a target may have gone or been switched off
            // since.
            if (!o || !o->active_in_hierarchy()) continue;
            const engine::Vec3 d = o->transform().position() - c;
            // Height is left out: distance is measured on the ground plane, and squared to avoid a
            // root.
            const float dist2 = d.x * d.x + d.z * d.z;
            if (dist2 > range * range) continue;
            // Into the centre's frame: its forward becomes up on the display.
            const float x = d.x * cs - d.z * sn, y = d.x * sn + d.z * cs;
            engine::GameObject* blip = blips_[std::size_t(shown)].get();
            if (!blip) continue;
            // With forward (1, 0, 0), cs is 0 and sn is 1, so a target 40 units ahead gives x 0, y
            // 40, drawn at 40 / 80 * 60 = 30.
            blip->transform().set_local_position({x / range * radius, y / range * radius, 0});
            if (!blip->active_self()) blip->set_active(true);
            ++shown;
        }
    }
    // Without a centre object shown is still 0, so this hides every blip.
    for (std::size_t i = std::size_t(shown); i < blips_.size(); ++i)
        if (engine::GameObject* b = blips_[i].get(); b && b->active_self()) b->set_active(false);
    visible_ = shown;
}

}  // namespace sdk
