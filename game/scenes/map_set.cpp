/*
 * Fills a root object with the parts of a map from its Environment: the ground and solid obstacles
 * first, then scenery that is not solid, a sun and the sky settings. The scenery draws its numbers
 * from one local generator, so adding or removing a draw moves everything placed after it. The sky
 * colours also feed the ambient light, so changing them alters how objects are lit.
 */
#include "game/scenes/map_set.hpp"

#include <cmath>

#include "engine/render/light.hpp"
#include "engine/render/model_renderer.hpp"
#include "engine/runtime.hpp"
#include "fps/props.hpp"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {
// Steps the state, mixes its high bits down and keeps 24 bits, so next() is at least 0 and below
// 1.
struct MapSetRandom {
    std::uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        std::uint32_t x = state ^ (state >> 16);
        x *= 0x7feb352du;
        x ^= x >> 15;
        return float(x & 0xffffff) / float(0x1000000);
    }
};
}  // namespace

void build_map_set(const content::Environment& e, GameObject& root) {
    // The ground: the play area's floor (solid), drawn on to the horizon.
    GameObject& ground = engine::create_object("ground", &root);
    ground.transform().set_position({0, -0.5f, 0});
    fps::add_ground(ground, e.look.ground, {e.ground_size.x, 1, e.ground_size.y}, e.ground, 5);
    for (const auto& ob : e.obstacles) fps::build_prop(ob.style, ob.position, ob.size, ob.color, true, &root).set_name(ob.name);

    // Scenery round the play area, not solid: nobody can reach it.
    MapSetRandom rnd{0x51ed270bu};
    for (char c : e.name) rnd.state = rnd.state * 31u + std::uint32_t(c);
    GameObject& scenery = engine::create_object("scenery", &root);
    for (const content::Scatter& s : e.look.scatter)
        for (int i = 0; i < s.count; ++i) {
            // Gives each item its own slice of the circle and shifts it by up to 80% of that
            // slice, which spreads the items round: item 3 of 10 lands between 108 and 136.8
            // degrees.
            float a = (float(i) + rnd.next() * 0.8f) / float(s.count) * 6.2831853f;
            float r = s.from + (s.to - s.from) * rnd.next();
            float k = 0.75f + rnd.next() * 0.5f;
            Vec3 size = s.size * k;
            // Half the scaled height, so that a smaller or larger copy still meets the ground.
            Vec3 at(std::cos(a) * r, size.y * 0.5f, std::sin(a) * r);
            GameObject& o = fps::build_prop(s.style, at, s.size, s.color * engine::Vec4(Vec3(0.85f + rnd.next() * 0.3f), 1),
                                            false, &scenery, rnd.next() * 360);
            o.transform().set_local_scale(Vec3(k));
            auto* look = o.get<engine::ModelRenderer>();
            look->detail = true;
            look->casts_shadow = false;
        }

    GameObject& sun = engine::create_object("Directional Light", &root);
    sun.transform().set_rotation(engine::euler(e.look.sun_pitch, e.look.sun_yaw, 0));
    auto& light = sun.add<engine::Light>();
    light.color = e.look.sun_color;

    GameObject& sky = engine::create_object("RenderSettings", &root);
    auto& rs = sky.add<engine::RenderSettings>();
    rs.sky_top = e.sky_top;
    rs.sky_horizon = e.sky_horizon;
    rs.fog_color = e.fog_color;
    rs.fog_start = e.look.fog_start;
    rs.fog_end = e.look.fog_end;
    rs.cloud_cover = e.look.clouds;
    rs.ambient = glm::mix(e.sky_top, e.sky_horizon, 0.6f) * 0.55f;
    rs.ground_bounce = Vec3(e.ground) * 0.35f + rs.ambient * 0.25f;
}

}  // namespace game
