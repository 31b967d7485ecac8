#pragma once
// The things a map is made of, as models built to the size of the box they stand in: crates,
// barrels, sandbag and mud-brick walls, blast walls, broken brick walls, towers, the perimeter
// walls, and the trees, rocks and wrecks outside them. Each model fills its box (centred on the
// object, as an obstacle's collider is), so what blocks a shot is what the player sees.
//
//   fps::build_prop(fps::PropStyle::crate, {3, 1.25f, 8}, {2.5f, 2.5f, 2.5f}, {0.55f, 0.4f, 0.22f, 1}, true);

#include <string_view>

#include "engine/game_object.hpp"
#include "engine/render/model.hpp"

namespace fps {

enum class PropStyle {
    box,
    crate,
    supply_crate,
    barrels,
    rubble,
    sandbags,
    mud_wall,
    blast_wall,
    broken_wall,
    watchtower,
    adobe_tower,
    bunker,
    ruin_tower,
    fence_wall,
    town_wall,
    snow_wall,
    facade,
    tree,
    pine,
    palm,
    rock,
    wreck,
    lamp,
};

// The style named `name` ("sandbags"); false for a name that is none.
bool parse_prop_style(std::string_view name, PropStyle& out);
const char* prop_style_name(PropStyle style);

// The model of `style` filling a box of `size` centred on the origin; parts that take the
// object's colour take the renderer's tint. Made once per style and size, then shared.
engine::ModelPtr prop_model(PropStyle style, engine::Vec3 size);
// A flat ground of `size` (x, z) with its top at y = 0.
engine::ModelPtr ground_model(engine::Surface surface, engine::Vec2 size);

// Makes `object` a ground: a box collider of `size` (its top at the object's top) and a floor of
// `surface` drawn `reach` times as wide, so the land goes on to the haze.
void add_ground(engine::GameObject& object, engine::Surface surface, engine::Vec3 size, engine::Vec4 color, float reach = 1);

// An object showing the prop at `position` (its box's centre), tinted `color`; `solid` gives it
// the obstacle's collider (blocks walking, sight and shots).
engine::GameObject& build_prop(PropStyle style, engine::Vec3 position, engine::Vec3 size, engine::Vec4 color, bool solid,
                               engine::GameObject* parent = nullptr, float yaw = 0);

}  // namespace fps
