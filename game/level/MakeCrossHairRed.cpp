/*
 * Casts one ray per frame through the centre worked out in start, climbs from the object it hits
 * to the topmost parent, and lets that parent's tag decide colour and automatic fire. Without a
 * camera or a hit object the frame changes nothing.
 */
#include "game/level/MakeCrossHairRed.hpp"

#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"
#include "fps/player_controller.hpp"
#include "fps/weapon_set.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"

namespace game {

void MakeCrossHairRed::start() {
    const engine::Vec2 size = engine::input().screen_size();
    screen_width_mid = float(int(size.x) / 2);
    screen_height_mid = float(int(size.y) / 2);
}

void MakeCrossHairRed::update() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Ray ray = cam->screen_point_to_ray({screen_width_mid, screen_height_mid});
    // The mask -257 is ~256: every bit set but bit 8.
    auto hit = engine::runtime().physics().raycast(ray.origin, ray.direction * 1000.0f, range, ray_mask);
    engine::GameObject* object = hit ? hit->game_object() : nullptr;
    if (!object) return;
    engine::GameObject* top = object;
    while (top->parent()) top = top->parent();
    if (top->compare_tag(tags::Flesh)) {
        if (CrossHairImage) CrossHairImage->color = {1, 0, 0, 1};
        // Firing does not depend on the image: a missing crosshair only skips the colour.
        if (IsAutoShootAllowed && engine::prefs().has(keys::TutFirstLevel))
            if (auto* pc = game_object().get<fps::PlayerController>())
                if (fps::WeaponSet* guns = pc->weapon_set.get()) guns->fire();
    } else if (CrossHairImage) {
        CrossHairImage->color = {1, 1, 1, 1};
    }
}

}  // namespace game
