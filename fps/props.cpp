/*
 * Builds scenery and cover out of simple shapes and places it in the scene as objects with a model
 * and, if wanted, a box collider. build_prop() asks prop_model() for a mesh; that looks in a cache
 * keyed by style and exact size, and on a miss props_make() picks the shape builder and usually
 * adds a coarse model for far viewing. Shapes are laid out around the centre of the requested box,
 * so its bottom is at minus half the height. Chips and cracks come from a generator seeded by
 * style and size, which keeps equal props identical and makes sharing them possible. Ground is
 * made separately, as a shaded grid that is not cached.
 */
#include "fps/props.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/model_renderer.hpp"
#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "fps/detail/physics_query.hpp"

namespace fps {

using engine::MeshBuilder;
using engine::Surface;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float props_pi = 3.14159265358979f;

// One row ties a style to its name, and the table is searched both ways: by name when parsing, by
// style when naming models and objects. A new style needs a row here and a case in props_make().
struct PropName {
    PropStyle style;
    const char* name;
};
constexpr PropName props_names[] = {
    {PropStyle::box, "box"},           {PropStyle::crate, "crate"},         {PropStyle::supply_crate, "supply_crate"},
    {PropStyle::barrels, "barrels"},   {PropStyle::rubble, "rubble"},       {PropStyle::sandbags, "sandbags"},
    {PropStyle::mud_wall, "mud_wall"}, {PropStyle::blast_wall, "blast_wall"}, {PropStyle::broken_wall, "broken_wall"},
    {PropStyle::watchtower, "watchtower"}, {PropStyle::adobe_tower, "adobe_tower"}, {PropStyle::bunker, "bunker"},
    {PropStyle::ruin_tower, "ruin_tower"}, {PropStyle::fence_wall, "fence_wall"}, {PropStyle::town_wall, "town_wall"},
    {PropStyle::snow_wall, "snow_wall"}, {PropStyle::facade, "facade"},     {PropStyle::tree, "tree"},
    {PropStyle::pine, "pine"},         {PropStyle::palm, "palm"},           {PropStyle::rock, "rock"},
    {PropStyle::wreck, "wreck"},       {PropStyle::lamp, "lamp"},
};

// A small generator of its own: the same prop always gets the same chips and cracks, and the
// game's random numbers are left alone.
struct PropRandom {
    std::uint32_t state;
    explicit PropRandom(std::uint32_t seed) : state(seed * 747796405u + 2891336453u) {}
    // Steps the state, then folds its high bits into the low ones before use. The low 24 bits are
    // divided by 2^24, which a float holds exactly, so the result is at least 0 and always below
    // 1. Each call advances the state, so adding or dropping a draw in a builder changes every
    // later chip of that prop.
    float next() {
        state = state * 1664525u + 1013904223u;
        std::uint32_t x = state ^ (state >> 15);
        x *= 0x2c1b3c6du;
        x ^= x >> 12;
        return float(x & 0xffffff) / float(0x1000000);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

// Hashes the raw bits of the size, so even a tiny change in one side gives another pattern. The
// style goes in first, which keeps two styles of equal size from sharing a sequence. The position
// is not part of it: two rubble heaps of the same size look the same wherever they stand.
std::uint32_t props_seed(PropStyle style, Vec3 size) {
    std::uint32_t h = 2166136261u ^ std::uint32_t(style);
    for (float f : {size.x, size.y, size.z}) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 16777619u;
    }
    return h;
}

const Vec3 props_white{1, 1, 1};
const Vec3 props_snow{0.93f, 0.95f, 0.98f};
const Vec3 props_dark{0.05f, 0.05f, 0.06f};

// Walls are made along X; a wall longer in Z is turned a quarter round first.
struct WallFrame {
    float length, thick, height;
};
// Pushes a transform in both cases, so the caller owes exactly one pop() whichever way the wall
// runs. A size of (0.5, 2, 8) comes back as length 8, thickness 0.5, height 2 with the quarter
// turn; a square footprint stays along X.
WallFrame props_wall_frame(MeshBuilder& b, Vec3 s) {
    if (s.z > s.x) {
        b.push(glm::rotate(engine::Mat4(1), props_pi / 2, Vec3(0, 1, 0)));
        return {s.z, s.x, s.y};
    }
    b.push(engine::Mat4(1));
    return {s.x, s.z, s.y};
}

void props_box(MeshBuilder& b, Vec3 s) {
    b.surface(Surface::concrete).color(props_white, 1);
    b.box({0, 0, 0}, s);
}

// Lays a frame of twelve beams over a slightly smaller box. For a crate of side 1, e is 0.07, the
// inner box is 0.958 wide and the beams are centred at 0.465, so their outer faces end at exactly
// 0.5 and the frame stays inside the requested size.
void props_crate(MeshBuilder& b, Vec3 s) {
    const float e = std::min({s.x, s.y, s.z}) * 0.07f;
    b.surface(Surface::planks).color(props_white, 1);
    b.box({0, 0, 0}, s - Vec3(e * 0.6f));
    b.color(Vec3(0.72f), 1);
    Vec3 h = s * 0.5f - Vec3(e * 0.5f);
    for (float a : {-1.0f, 1.0f})
        for (float c : {-1.0f, 1.0f}) {
            b.box({a * h.x, 0, c * h.z}, {e, s.y, e});
            b.box({0, a * h.y, c * h.z}, {s.x, e, e});
            b.box({a * h.x, c * h.y, 0}, {e, e, s.z});
        }
    // A brace across each side.
    float diag_x = std::atan2(s.y, s.x), diag_z = std::atan2(s.y, s.z);
    for (float c : {-1.0f, 1.0f}) {
        // The brace follows the diagonal of its side, at 0.9 of the length so the ends stay within
        // the frame. atan2 gives radians, while engine::euler takes degrees, hence the conversion.
        b.box({0, 0, c * h.z}, {std::hypot(s.x, s.y) * 0.9f, e * 0.9f, e * 0.5f}, engine::euler(0, 0, glm::degrees(diag_x)));
        b.box({c * h.x, 0, 0}, {e * 0.5f, e * 0.9f, std::hypot(s.z, s.y) * 0.9f}, engine::euler(glm::degrees(diag_z), 0, 0));
    }
}

void props_supply_crate(MeshBuilder& b, Vec3 s) {
    b.surface(Surface::metal).color(props_white, 1);
    // The body is 96% of the height and lowered by 2%, which leaves its base on the ground and all
    // of the gap at the top, where the snow goes.
    b.box({0, -0.02f * s.y, 0}, s * Vec3(0.97f, 0.96f, 0.97f));
    b.color(Vec3(0.8f), 1);
    // At least two ribs, because the spacing below divides by ribs - 1. A crate 2 long gets
    // int(4.44) = 4 ribs, at -0.9, -0.3, 0.3 and 0.9.
    int ribs = std::max(2, int(s.x / 0.45f));
    for (int i = 0; i < ribs; ++i) {
        float x = -s.x * 0.45f + s.x * 0.9f * float(i) / float(ribs - 1);
        for (float c : {-1.0f, 1.0f}) b.box({x, 0, c * s.z * 0.49f}, {0.06f, s.y * 0.9f, 0.03f});
    }
    b.color(props_dark);
    b.box({0, s.y * 0.1f, s.z * 0.49f}, {s.x * 0.3f, 0.04f, 0.04f});
    b.surface(Surface::snow).color(props_snow);
    b.box({0, s.y * 0.49f, 0}, {s.x * 0.92f, 0.06f, s.z * 0.9f});
}

void props_barrels(MeshBuilder& b, Vec3 s) {
    // Two layers of drums on pallets.
    const int layers = s.y > 1.6f ? 2 : 1;
    const float lh = s.y / float(layers);
    // Drum centres are 0.48 of a side apart, while a drum is 2 / 4.3, about 0.465 of the shorter
    // side, across. Neighbours therefore do not touch, and the outer edges stay inside the box.
    const float r = std::min(s.x, s.z) / 4.3f;
    PropRandom rnd(props_seed(PropStyle::barrels, s));
    for (int l = 0; l < layers; ++l) {
        float y0 = -s.y * 0.5f + lh * float(l);
        b.surface(Surface::planks).color({0.55f, 0.42f, 0.28f});
        b.box({0, y0 + 0.06f, 0}, {s.x * 0.95f, 0.12f, s.z * 0.95f});
        for (float x : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) {
                Vec3 c(x * s.x * 0.24f, 0, z * s.z * 0.24f);
                b.surface(Surface::metal).color(Vec3(rnd.range(0.8f, 1.0f)), 1);
                b.cylinder({c.x, y0 + 0.12f, c.z}, {c.x, y0 + lh, c.z}, r, 10);
                b.color(Vec3(0.55f), 1);
                for (float t : {0.33f, 0.66f}) {
                    // The hoops are placed along the drum alone, above the 0.12 pallet, and are 4%
                    // wider than the drum so that they show.
                    float y = y0 + 0.12f + (lh - 0.12f) * t;
                    b.cylinder({c.x, y - 0.03f, c.z}, {c.x, y + 0.03f, c.z}, r * 1.04f, 10);
                }
            }
    }
}

void props_rubble(MeshBuilder& b, Vec3 s) {
    PropRandom rnd(props_seed(PropStyle::rubble, s));
    b.surface(Surface::concrete);
    // Later chunks are smaller and sit higher: the scale falls from 1 to 0.6 as i goes from 0 to
    // 8, while the base rises by up to about half the height. Sideways, each chunk only gets the
    // room its own size leaves, so before tilting it stays within the footprint.
    for (int i = 0; i < 9; ++i) {
        float k = float(i) / 9;
        Vec3 size = s * Vec3(rnd.range(0.45f, 0.75f), rnd.range(0.3f, 0.5f), rnd.range(0.45f, 0.75f)) * (1.0f - 0.45f * k);
        Vec3 c(rnd.range(-0.5f, 0.5f) * (s.x - size.x), -s.y * 0.5f + size.y * 0.5f + s.y * 0.6f * k,
               rnd.range(-0.5f, 0.5f) * (s.z - size.z));
        // Caps the rise so that an untilted chunk does not poke through the top of the box.
        c.y = std::min(c.y, s.y * 0.5f - size.y * 0.5f);
        b.color(Vec3(rnd.range(0.75f, 1.0f)), 1);
        b.box(c, size, engine::euler(rnd.range(-12, 12), rnd.range(0, 90), rnd.range(-12, 12)));
    }
    b.surface(Surface::metal).color({0.35f, 0.25f, 0.2f});
    for (int i = 0; i < 4; ++i) {
        Vec3 a(rnd.range(-0.3f, 0.3f) * s.x, rnd.range(0, 0.3f) * s.y, rnd.range(-0.3f, 0.3f) * s.z);
        // All three offsets scale with the height, so rods lean in proportion on a wide heap too.
        // They may reach past the top of the box.
        b.cylinder(a, a + Vec3(rnd.range(-0.4f, 0.4f), rnd.range(0.3f, 0.6f), rnd.range(-0.4f, 0.4f)) * s.y, 0.02f, 4);
    }
}

void props_sandbags(MeshBuilder& b, Vec3 s) {
    // The rows of bags are the texture's; the top course is shaped, so the wall's edge reads as
    // bags against the sky.
    WallFrame f = props_wall_frame(b, s);
    const float course = 0.21f;
    b.surface(Surface::sandbags).color(props_white, 1);
    // Leaves room for one course on top. In a wall 1.05 high the body is 0.84 and spans -0.525 to
    // 0.315; the shaped bags fill the rest up to 0.525.
    b.tapered_box({0, -course * 0.5f, 0}, {f.length, f.height - course, f.thick}, {1, 0.92f});
    // Bags are stretched to fit a whole number of them: a length of 4 gives round(6.35) = 6 bags
    // about 0.667 apart, each cut by 0.03 for a visible joint.
    const int per_row = std::max(1, int(std::round(f.length / 0.63f)));
    const float w = f.length / float(per_row);
    PropRandom rnd(props_seed(PropStyle::sandbags, s));
    b.surface(Surface::cloth);
    for (int i = 0; i < per_row; ++i) {
        float x = -f.length * 0.5f + w * (float(i) + 0.5f);
        b.color(Vec3(rnd.range(0.85f, 1.0f)), 1);
        b.tapered_box({x, f.height * 0.5f - course * 0.5f, 0}, {w - 0.03f, course, f.thick * 0.88f}, {0.86f, 0.8f});
    }
    b.pop();
}

// Splits the height between wall and merlons, so both together end at the top of the box: at
// height 3 the plain wall is 2.7 with 0.3 of merlons, the town wall 2.58 with 0.42.
void props_mud_wall(MeshBuilder& b, Vec3 s, bool town) {
    WallFrame f = props_wall_frame(b, s);
    const float top = f.height * (town ? 0.86f : 0.9f);
    b.surface(Surface::bricks).color(props_white, 1);
    b.tapered_box({0, -f.height * 0.5f + top * 0.5f, 0}, {f.length, top, f.thick}, {1, 0.9f});
    b.color(Vec3(0.85f), 1);
    b.box({0, -f.height * 0.5f + 0.15f, 0}, {f.length, 0.3f, f.thick * 1.12f});
    // Crenellations along the top.
    const int merlons = std::max(1, int(f.length / 1.1f));
    const float mw = f.length / float(merlons);
    b.color(Vec3(0.95f), 1);
    for (int i = 0; i < merlons; ++i) {
        float x = -f.length * 0.5f + mw * (float(i) + 0.5f);
        b.box({x, -f.height * 0.5f + top + (f.height - top) * 0.5f, 0}, {mw * 0.55f, f.height - top, f.thick * 0.85f});
    }
    if (town) {
        // One buttress for each full 9 of length and at least one, each in the middle of its
        // share: a wall of 20 gets two, at -5 and 5. They stand out past the wall's thickness on
        // both faces.
        const int buttresses = std::max(1, int(f.length / 9));
        for (int i = 0; i < buttresses; ++i) {
            float x = -f.length * 0.5f + f.length * (float(i) + 0.5f) / float(buttresses);
            b.tapered_box({x, 0, 0}, {1.4f, f.height, f.thick * 1.5f}, {0.7f, 0.8f});
        }
    }
    b.pop();
}

// A full-thickness foot 0.5 high carries a thinner slab for the remaining height, so the wall must
// be taller than 0.5. At height 3 the foot spans -1.5 to -1 and the slab -1 to 1.5.
void props_blast_wall(MeshBuilder& b, Vec3 s, bool snow_cap) {
    WallFrame f = props_wall_frame(b, s);
    const int panels = std::max(1, int(std::round(f.length / 1.25f)));
    const float w = f.length / float(panels);
    for (int i = 0; i < panels; ++i) {
        float x = -f.length * 0.5f + w * (float(i) + 0.5f);
        // Set again for each panel, because the snow branch leaves the builder on the snow surface
        // and colour.
        b.surface(Surface::concrete).color(Vec3(i % 3 == 1 ? 0.92f : 1.0f), 1);
        b.box({x, -f.height * 0.5f + 0.25f, 0}, {w - 0.04f, 0.5f, f.thick});
        b.tapered_box({x, 0.25f, 0}, {w - 0.04f, f.height - 0.5f, f.thick * 0.45f}, {1, 0.75f});
        if (snow_cap) {
            b.surface(Surface::snow).color(props_snow);
            b.box({x, f.height * 0.5f + 0.03f, 0}, {w - 0.06f, 0.07f, f.thick * 0.4f});
            b.box({x, -f.height * 0.5f + 0.52f, 0}, {w - 0.06f, 0.05f, f.thick * 0.98f});
        }
    }
    b.pop();
}

void props_broken_wall(MeshBuilder& b, Vec3 s) {
    WallFrame f = props_wall_frame(b, s);
    PropRandom rnd(props_seed(PropStyle::broken_wall, s));
    const int columns = std::max(2, int(f.length / 0.6f));
    const float w = f.length / float(columns);
    b.surface(Surface::bricks);
    float h = f.height;
    for (int i = 0; i < columns; ++i) {
        // Broken heights wander, with a gap now and then near the middle.
        h = std::clamp(h + rnd.range(-0.5f, 0.45f), f.height * 0.45f, f.height);
        float x = -f.length * 0.5f + w * (float(i) + 0.5f);
        b.color(Vec3(rnd.range(0.85f, 1.0f)), 1);
        // Columns are 1% wider than their pitch, so no slit opens between neighbours.
        b.box({x, -f.height * 0.5f + h * 0.5f, 0}, {w * 1.01f, h, f.thick});
    }
    b.surface(Surface::concrete);
    for (int i = 0; i < 6; ++i) {
        float x = rnd.range(-0.45f, 0.45f) * f.length;
        float side = rnd.next() < 0.5f ? -1.0f : 1.0f;
        b.color(Vec3(rnd.range(0.7f, 0.9f)), 1);
        // Loose debris at the foot of either face. The chunks are 0.3 high and centred 0.15 above
        // the base, so they rest on the ground apart from their slight tilt.
        b.box({x, -f.height * 0.5f + 0.15f, side * f.thick * 0.8f}, Vec3(rnd.range(0.3f, 0.7f), 0.3f, rnd.range(0.3f, 0.6f)),
              engine::euler(0, rnd.range(0, 90), rnd.range(-10, 10)));
    }
    b.pop();
}

// Towers: the top of the box is where a sniper stands; what rises above it (railings, roofs,
// battlements) does not block.
void props_watchtower(MeshBuilder& b, Vec3 s) {
    Vec3 h = s * 0.5f;
    b.surface(Surface::planks).color(props_white, 1);
    // The cabin runs from the ground to 0.8 below the top, leaving a gap under the platform, whose
    // upper face is exactly at h.y.
    b.box({0, -0.4f, 0}, {s.x * 0.9f, s.y - 0.8f, s.z * 0.9f});
    b.color(Vec3(0.7f), 1);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) {
            // Posts reach from the ground to 1.8 above the platform, which is where the underside
            // of the roof lies: its centre is at 2.15 and it is 0.7 high.
            b.box({x * (h.x - 0.15f), 0.9f, z * (h.z - 0.15f)}, {0.3f, s.y + 1.8f, 0.3f});
            b.box({x * (h.x - 0.15f), 0, z * (h.z - 0.15f)}, {0.34f, 0.2f, 0.34f});
        }
    b.box({0, h.y - 0.2f, 0}, {s.x, 0.4f, s.z});  // the platform
    for (float z : {-1.0f, 1.0f}) {
        b.box({0, h.y + 1.0f, z * (h.z - 0.15f)}, {s.x, 0.1f, 0.1f});
        // The loop variable stands for the side along X here, so one loop makes all four rails.
        b.box({z * (h.x - 0.15f), h.y + 1.0f, 0}, {0.1f, 0.1f, s.z});
    }
    b.surface(Surface::metal).color({0.35f, 0.3f, 0.26f});
    b.tapered_box({0, h.y + 2.15f, 0}, {s.x + 0.6f, 0.7f, s.z + 0.6f}, {0.2f, 0.2f});
    b.surface(Surface::plain).color(props_dark);
    // The cabin's front face is at h.z * 0.9. The door sits on it and stands out by 0.02, which
    // keeps the two surfaces from flickering through each other.
    b.box({0, -h.y + 1.0f, h.z * 0.9f + 0.01f}, {0.9f, 2.0f, 0.02f});  // a door
}

void props_adobe_tower(MeshBuilder& b, Vec3 s) {
    Vec3 h = s * 0.5f;
    b.surface(Surface::bricks).color(props_white, 1);
    b.tapered_box({0, 0, 0}, s, {0.9f, 0.9f});
    b.color(Vec3(0.9f), 1);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) b.box({x * h.x * 0.8f, h.y + 0.35f, z * h.z * 0.8f}, {0.7f, 0.7f, 0.7f});
    b.surface(Surface::plain).color(props_dark);
    // Openings are measured from the box's centre and do not scale with its height. The highest
    // one ends 2.65 above the centre, so the tower should be at least 5.3 tall. The offsets per
    // side stagger them around the walls.
    for (float y : {-0.5f, 1.8f}) {
        b.box({0, y, h.z * 0.93f}, {0.5f, 0.9f, 0.04f});
        b.box({h.x * 0.93f, y + 0.4f, 0}, {0.04f, 0.9f, 0.5f});
        b.box({0, y + 0.2f, -h.z * 0.93f}, {0.5f, 0.9f, 0.04f});
        b.box({-h.x * 0.93f, y - 0.2f, 0}, {0.04f, 0.9f, 0.5f});
    }
    // The door is set further out than the windows because the wall is wider near its base than
    // higher up.
    b.box({0, -h.y + 1.0f, h.z * 0.99f}, {1.0f, 2.0f, 0.04f});
}

void props_bunker(MeshBuilder& b, Vec3 s) {
    Vec3 h = s * 0.5f;
    b.surface(Surface::concrete).color(props_white, 1);
    b.tapered_box({0, 0, 0}, s, {0.94f, 0.94f});
    b.color(Vec3(0.85f), 1);
    b.box({0, -h.y + 0.3f, 0}, {s.x * 1.08f, 0.6f, s.z * 1.08f});
    // Each pass makes one parapet along X and one along Z, rising 0.7 above the roof. The roof
    // itself is the top of the box.
    for (float z : {-1.0f, 1.0f}) {
        b.box({0, h.y + 0.35f, z * h.z * 0.9f}, {s.x, 0.7f, 0.3f});
        b.box({z * h.x * 0.9f, h.y + 0.35f, 0}, {0.3f, 0.7f, s.z});
    }
    b.surface(Surface::plain).color(props_dark);
    // As fixed offsets from the centre, the upper slits end at 2.41, so a bunker lower than about
    // 4.82 would have them above its walls.
    for (float y : {0.5f, 2.3f}) {
        b.box({0, y, h.z * 0.95f}, {1.6f, 0.22f, 0.04f});
        b.box({h.x * 0.95f, y, 0}, {0.04f, 0.22f, 1.6f});
        b.box({0, y, -h.z * 0.95f}, {1.6f, 0.22f, 0.04f});
        b.box({-h.x * 0.95f, y, 0}, {0.04f, 0.22f, 1.6f});
    }
    b.surface(Surface::snow).color(props_snow);
    for (float z : {-1.0f, 1.0f}) {
        // The snow is centred at 0.73 and 0.07 thick, so its underside dips just below the
        // parapet's top at 0.7 and no gap shows.
        b.box({0, h.y + 0.73f, z * h.z * 0.9f}, {s.x * 0.98f, 0.07f, 0.32f});
        b.box({z * h.x * 0.9f, h.y + 0.73f, 0}, {0.32f, 0.07f, s.z * 0.98f});
    }
    b.surface(Surface::metal).color({0.3f, 0.3f, 0.32f});
    b.cylinder({h.x * 0.7f, h.y, h.z * 0.7f}, {h.x * 0.7f, h.y + 3.2f, h.z * 0.7f}, 0.03f, 5);
}

void props_ruin_tower(MeshBuilder& b, Vec3 s) {
    Vec3 h = s * 0.5f;
    PropRandom rnd(props_seed(PropStyle::ruin_tower, s));
    b.surface(Surface::bricks).color(props_white, 1);
    b.box({0, 0, 0}, s);
    // Jagged remains of the floor above, at the corners.
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) {
            float rise = rnd.range(0.6f, 2.2f);
            b.color(Vec3(rnd.range(0.85f, 1.0f)), 1);
            // Lifted by half its own rise, so each remnant starts at the roof whatever height was
            // drawn. Its outer faces overhang the walls a little.
            b.box({x * h.x * 0.85f, h.y + rise * 0.5f, z * h.z * 0.85f}, {s.x * 0.3f, rise, s.z * 0.3f});
        }
    b.surface(Surface::plain).color(props_dark);
    for (int floor = 0; floor < 2; ++floor) {
        // Window centres are counted up from the ground, at 2 and 4.8, so storeys keep their
        // height on any tower. The upper row ends at 5.35, which is the least height that holds
        // both.
        float y = -h.y + 2.0f + 2.8f * float(floor);
        for (float x : {-0.25f, 0.25f}) {
            b.box({x * s.x, y, h.z + 0.01f}, {0.6f, 1.1f, 0.04f});
            b.box({x * s.x, y, -h.z - 0.01f}, {0.6f, 1.1f, 0.04f});
            b.box({h.x + 0.01f, y, x * s.z}, {0.04f, 1.1f, 0.6f});
            b.box({-h.x - 0.01f, y, x * s.z}, {0.04f, 1.1f, 0.6f});
        }
    }
    b.surface(Surface::concrete).color(Vec3(0.75f), 1);
    // Floor slabs show as bands at 2.4 and 5.2 above the ground, sticking out 0.075 on each side
    // of the straight walls.
    for (int floor = 1; floor < 3; ++floor) b.box({0, -h.y + 2.8f * float(floor) - 0.4f, 0}, {s.x + 0.15f, 0.18f, s.z + 0.15f});
}

void props_fence_wall(MeshBuilder& b, Vec3 s, bool snow_cap) {
    WallFrame f = props_wall_frame(b, s);
    // Posts close both ends, so there is one more post than bays: a length of 12 gives 2 bays of 6
    // and posts at -6, 0 and 6. The minimum of one keeps the division below valid for short walls.
    const int bays = std::max(1, int(f.length / 5));
    const float w = f.length / float(bays);
    b.surface(Surface::concrete).color(props_white, 1);
    // The panel stands on the ground and ends 0.5 below the top of the posts. The two wires run
    // through that opening, 0.3 and 0.1 below the top, and the optional snow lies on the panel's
    // upper edge.
    b.box({0, -0.25f, 0}, {f.length, f.height - 0.5f, f.thick * 0.5f});
    b.color(Vec3(0.82f), 1);
    for (int i = 0; i <= bays; ++i) {
        float x = -f.length * 0.5f + w * float(i);
        b.box({x, 0, 0}, {0.45f, f.height, f.thick});
    }
    b.box({0, -f.height * 0.5f + 0.2f, 0}, {f.length, 0.4f, f.thick * 0.8f});
    b.surface(Surface::metal).color({0.3f, 0.3f, 0.3f});
    b.cylinder({-f.length * 0.5f, f.height * 0.5f - 0.3f, 0}, {f.length * 0.5f, f.height * 0.5f - 0.3f, 0}, 0.03f, 4);
    b.cylinder({-f.length * 0.5f, f.height * 0.5f - 0.1f, 0}, {f.length * 0.5f, f.height * 0.5f - 0.1f, 0}, 0.03f, 4);
    if (snow_cap) {
        b.surface(Surface::snow).color(props_snow);
        b.box({0, f.height * 0.5f - 0.47f, 0}, {f.length, 0.06f, f.thick * 0.55f});
        for (int i = 0; i <= bays; ++i) b.box({-f.length * 0.5f + w * float(i), f.height * 0.5f + 0.03f, 0}, {0.47f, 0.06f, f.thick * 1.02f});
    }
    b.pop();
}

void props_facade(MeshBuilder& b, Vec3 s) {
    WallFrame f = props_wall_frame(b, s);
    PropRandom rnd(props_seed(PropStyle::facade, s));
    float x = -f.length * 0.5f;
    // Lines up buildings 9 to 18 wide until less than 0.5 is left; the last one is cut to fit. A
    // length of 30 with draws of 12 and 15 leaves a third building only 3 wide.
    while (x < f.length * 0.5f - 0.5f) {
        float w = std::min(rnd.range(9, 18), f.length * 0.5f - x);
        // Each building stands on the base of the box but rises 1.2 to 2.6 times its height, so
        // the row has a varied skyline above the collider.
        float tall = f.height * rnd.range(1.2f, 2.6f);
        float shade = rnd.range(0.7f, 1.0f);
        b.surface(Surface::windows).color(Vec3(shade), 1);
        b.box({x + w * 0.5f, -f.height * 0.5f + tall * 0.5f, 0}, {w, tall, f.thick});
        // Broken top corner on some.
        if (rnd.next() < 0.5f) {
            b.color(Vec3(shade * 0.9f), 1);
            // The extra block stands on the roof and covers only the left part, from 2.5% to 37.5%
            // of the width.
            b.box({x + w * 0.2f, -f.height * 0.5f + tall + 0.8f, 0}, {w * 0.35f, 1.6f, f.thick});
        }
        x += w;
    }
    b.pop();
}

// The trunk ends at 55% of the height, well inside the lower crown, which starts at 32%. Its open
// end is therefore hidden.
void props_tree(MeshBuilder& b, Vec3 s) {
    const float bottom = -s.y * 0.5f;
    b.surface(Surface::bark).color({0.42f, 0.3f, 0.2f});
    b.cylinder({0, bottom, 0}, {0, bottom + s.y * 0.55f, 0}, s.x * 0.07f, s.x * 0.05f, 6);
    b.surface(Surface::leaves);
    b.color({0.3f, 0.45f, 0.2f}, 1);
    b.sphere({0, bottom + s.y * 0.62f, 0}, Vec3(s.x * 0.45f, s.y * 0.3f, s.z * 0.45f), 3, 7);
    b.color({0.34f, 0.5f, 0.22f}, 1);
    b.sphere({s.x * 0.18f, bottom + s.y * 0.8f, -s.z * 0.1f}, Vec3(s.x * 0.3f, s.y * 0.22f, s.z * 0.3f), 3, 7);
}

void props_pine(MeshBuilder& b, Vec3 s) {
    const float bottom = -s.y * 0.5f;
    b.surface(Surface::bark).color({0.35f, 0.25f, 0.18f});
    b.cylinder({0, bottom, 0}, {0, bottom + s.y * 0.3f, 0}, s.x * 0.06f, 6);
    for (int i = 0; i < 3; ++i) {
        // The cones overlap: as shares of the height they span 0.18 to 0.60, 0.43 to 0.85 and 0.68
        // to 1.10, so the tip ends slightly above the box.
        float y0 = bottom + s.y * (0.18f + 0.25f * float(i)), y1 = y0 + s.y * 0.42f;
        float r = s.x * 0.5f * (1 - 0.25f * float(i));
        b.surface(Surface::leaves).color({0.17f, 0.3f, 0.2f}, 1);
        b.cylinder({0, y0, 0}, {0, y1, 0}, r, 0, 8, true);
        b.surface(Surface::snow).color(props_snow);
        // At 55% of its height the green cone has narrowed to 0.45 r. Starting the snow there with
        // 0.47 r, and ending it 0.05 higher, keeps it just outside the green all the way up.
        b.cylinder({0, y0 + (y1 - y0) * 0.55f, 0}, {0, y1 + 0.05f, 0}, r * 0.47f, 0, 8, false);
    }
}

void props_palm(MeshBuilder& b, Vec3 s) {
    const float bottom = -s.y * 0.5f;
    Vec3 p(0, bottom, 0);
    b.surface(Surface::bark).color({0.55f, 0.43f, 0.3f});
    for (int i = 0; i < 5; ++i) {
        // Each piece starts where the last one ended and leans more than it did, which bends the
        // trunk: after five pieces the tip is 0.8 of the height up and 0.4 of the width to the
        // side.
        Vec3 q = p + Vec3(s.x * 0.04f * float(i), s.y * 0.16f, 0);
        b.cylinder(p, q, s.x * 0.05f, s.x * 0.045f, 6);
        p = q;
    }
    b.surface(Surface::leaves).color({0.32f, 0.48f, 0.2f}, 1);
    for (int i = 0; i < 7; ++i) {
        float a = 360.0f * float(i) / 7;
        // Turns each leaf a seventh of a circle further, then tilts it. The same rotation moves
        // the leaf's centre away from the trunk's tip, held in p, so leaves point outwards from
        // there.
        engine::Quat r = engine::euler(0, a, 0) * engine::euler(-20, 0, 0);
        b.box(p + r * Vec3(0, -0.3f, s.x * 0.3f), {s.x * 0.16f, 0.04f, s.x * 0.6f}, r * engine::euler(25, 0, 0));
    }
}

void props_rock(MeshBuilder& b, Vec3 s) {
    b.surface(Surface::concrete).color(props_white, 1);
    // Low division counts leave large flat faces, which read as stone. The tilt breaks the
    // symmetry, and the smaller lump below hides part of the round outline.
    b.sphere({0, 0, 0}, s * 0.5f, 3, 6, engine::euler(0, 20, 8));
    b.color(Vec3(0.85f), 1);
    b.sphere({s.x * 0.25f, -s.y * 0.2f, s.z * 0.1f}, s * 0.3f, 2, 5);
}

void props_wreck(MeshBuilder& b, Vec3 s) {
    // A burnt-out car along X.
    const float bottom = -s.y * 0.5f;
    b.surface(Surface::metal).color({0.28f, 0.22f, 0.18f});
    b.box({0, bottom + s.y * 0.4f, 0}, {s.x, s.y * 0.4f, s.z});
    b.color({0.2f, 0.17f, 0.15f});
    // The cabin spans 60% to 96% of the height and so rests on the body, which ends at 60%. The
    // wheels' radius equals the height of their centres, so they touch the ground.
    b.tapered_box({-s.x * 0.05f, bottom + s.y * 0.78f, 0}, {s.x * 0.55f, s.y * 0.36f, s.z * 0.92f}, {0.75f, 0.85f});
    b.surface(Surface::plain).color(props_dark);
    for (float x : {-0.33f, 0.33f})
        for (float z : {-0.5f, 0.5f})
            b.cylinder({x * s.x, bottom + s.y * 0.18f, z * s.z - 0.08f}, {x * s.x, bottom + s.y * 0.18f, z * s.z + 0.08f},
                       s.y * 0.18f, 8);
}

// Only the height is taken from the size; pole, arm and head have fixed measures. The arm points
// along +X, so the prop's yaw decides which way the lamp hangs.
void props_lamp(MeshBuilder& b, Vec3 s) {
    const float bottom = -s.y * 0.5f;
    b.surface(Surface::metal).color({0.25f, 0.26f, 0.28f});
    b.cylinder({0, bottom, 0}, {0, bottom + s.y, 0}, 0.08f, 0.05f, 6);
    b.box({0.4f, bottom + s.y - 0.05f, 0}, {0.9f, 0.1f, 0.15f});
    b.color({0.7f, 0.7f, 0.6f});
    b.box({0.8f, bottom + s.y - 0.12f, 0}, {0.3f, 0.06f, 0.2f});
}

// Builds the detailed mesh first, then looks for a far version to attach. Box, facade, wreck and
// lamp have none and are drawn in full at any distance. The walls that differ only in detail share
// a builder and are told apart by its flag.
engine::ModelPtr props_make(PropStyle style, Vec3 s) {
    MeshBuilder b;
    switch (style) {
        case PropStyle::box: props_box(b, s); break;
        case PropStyle::crate: props_crate(b, s); break;
        case PropStyle::supply_crate: props_supply_crate(b, s); break;
        case PropStyle::barrels: props_barrels(b, s); break;
        case PropStyle::rubble: props_rubble(b, s); break;
        case PropStyle::sandbags: props_sandbags(b, s); break;
        case PropStyle::mud_wall: props_mud_wall(b, s, false); break;
        case PropStyle::town_wall: props_mud_wall(b, s, true); break;
        case PropStyle::blast_wall: props_blast_wall(b, s, true); break;
        case PropStyle::broken_wall: props_broken_wall(b, s); break;
        case PropStyle::watchtower: props_watchtower(b, s); break;
        case PropStyle::adobe_tower: props_adobe_tower(b, s); break;
        case PropStyle::bunker: props_bunker(b, s); break;
        case PropStyle::ruin_tower: props_ruin_tower(b, s); break;
        case PropStyle::fence_wall: props_fence_wall(b, s, false); break;
        case PropStyle::snow_wall: props_fence_wall(b, s, true); break;
        case PropStyle::facade: props_facade(b, s); break;
        case PropStyle::tree: props_tree(b, s); break;
        case PropStyle::pine: props_pine(b, s); break;
        case PropStyle::palm: props_palm(b, s); break;
        case PropStyle::rock: props_rock(b, s); break;
        case PropStyle::wreck: props_wreck(b, s); break;
        case PropStyle::lamp: props_lamp(b, s); break;
    }
    // Far off, the busiest ones are drawn as their plain block, which the texture still makes
    // read as what they are.
    struct Far {
        PropStyle style;
        Surface surface;
        float beyond;
    };
    // The last number is the viewing distance past which the plain block replaces the detailed
    // mesh. A style missing here, and not among the scenery below, falls through to the build
    // without a far model.
    static constexpr Far far[] = {{PropStyle::sandbags, Surface::cloth, 35},  {PropStyle::crate, Surface::planks, 45},
                                  {PropStyle::barrels, Surface::metal, 40},   {PropStyle::rubble, Surface::concrete, 40},
                                  {PropStyle::supply_crate, Surface::metal, 45}, {PropStyle::mud_wall, Surface::bricks, 50},
                                  {PropStyle::blast_wall, Surface::concrete, 45}, {PropStyle::watchtower, Surface::planks, 60},
                                  {PropStyle::adobe_tower, Surface::bricks, 70},
                                  {PropStyle::bunker, Surface::concrete, 70}, {PropStyle::ruin_tower, Surface::bricks, 70},
                                  {PropStyle::broken_wall, Surface::bricks, 60}, {PropStyle::town_wall, Surface::bricks, 80},
                                  {PropStyle::fence_wall, Surface::concrete, 80}, {PropStyle::snow_wall, Surface::concrete, 80}};
    // Scenery stands beyond the play area, so always far: a few faces each.
    if (style == PropStyle::tree || style == PropStyle::pine || style == PropStyle::palm || style == PropStyle::rock) {
        MeshBuilder c;
        const float bottom = -s.y * 0.5f;
        switch (style) {
            case PropStyle::tree:
                c.surface(Surface::bark).color({0.42f, 0.3f, 0.2f}).cylinder({0, bottom, 0}, {0, bottom + s.y * 0.55f, 0}, s.x * 0.07f, 4);
                c.surface(Surface::leaves).color({0.31f, 0.47f, 0.21f}, 1).sphere({0, bottom + s.y * 0.66f, 0}, Vec3(s.x * 0.47f, s.y * 0.34f, s.z * 0.47f), 2, 6);
                break;
            case PropStyle::pine:
                c.surface(Surface::bark).color({0.35f, 0.25f, 0.18f}).cylinder({0, bottom, 0}, {0, bottom + s.y * 0.3f, 0}, s.x * 0.06f, 4);
                c.surface(Surface::leaves).color({0.17f, 0.3f, 0.2f}, 1).cylinder({0, bottom + s.y * 0.18f, 0}, {0, bottom + s.y, 0}, s.x * 0.5f, 0, 6, true);
                break;
            case PropStyle::palm:
                c.surface(Surface::bark).color({0.55f, 0.43f, 0.3f}).cylinder({0, bottom, 0}, {s.x * 0.16f, bottom + s.y * 0.8f, 0}, s.x * 0.05f, 4);
                c.surface(Surface::leaves).color({0.32f, 0.48f, 0.2f}, 1).sphere({s.x * 0.16f, bottom + s.y * 0.8f, 0}, Vec3(s.x * 0.5f, s.y * 0.08f, s.z * 0.5f), 2, 6);
                break;
            default:
                // Only rock reaches this case. It keeps the tilt of the detailed stone, so the
                // outline hardly jumps when the models are swapped.
                c.surface(Surface::concrete).color(props_white, 1).sphere({0, 0, 0}, s * 0.5f, 2, 5, engine::euler(0, 20, 8));
                break;
        }
        return b.build(prop_style_name(style), 0, c.build(std::string(prop_style_name(style)) + "_far"), 50);
    }
    for (const Far& f : far) {
        if (f.style != style) continue;
        MeshBuilder c;
        if (style == PropStyle::sandbags) c.surface(Surface::sandbags).color(props_white, 1).box({0, 0, 0}, s);
        else c.surface(f.surface).color(props_white, 1).box({0, 0, 0}, s);
        return b.build(prop_style_name(style), 0, c.build(std::string(prop_style_name(style)) + "_far"), f.beyond);
    }
    return b.build(prop_style_name(style));
}

// Held inside a function so that it exists from the first use on, whatever order the program's
// statics are set up in. Sizes are compared exactly: 2 and 2.001 give two models.
std::map<std::tuple<int, float, float, float>, engine::ModelPtr>& props_cache() {
    static std::map<std::tuple<int, float, float, float>, engine::ModelPtr> cache;
    return cache;
}
// Empties the cache through the engine's reset of statics. Objects that still hold a ModelPtr keep
// their model; later requests build a new one.
const engine::StaticReset props_cache_reset{[] { props_cache().clear(); }};

}  // namespace

// The name must match exactly, including case. When it does not, `out` is left as it was, so the
// caller's default survives.
bool parse_prop_style(std::string_view name, PropStyle& out) {
    for (const PropName& n : props_names)
        if (name == n.name) {
            out = n.style;
            return true;
        }
    return false;
}

// A style without a row is called "box" instead of yielding null. The text is a literal and can be
// kept without copying.
const char* prop_style_name(PropStyle style) {
    for (const PropName& n : props_names)
        if (n.style == style) return n.name;
    return "box";
}

// Props of equal style and size share the model returned here. Anything that differs per object,
// such as the colour, belongs in its renderer; a change to the model would show on all of them.
engine::ModelPtr prop_model(PropStyle style, Vec3 size) {
    auto key = std::make_tuple(int(style), size.x, size.y, size.z);
    auto& cache = props_cache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    engine::ModelPtr m = props_make(style, size);
    cache.emplace(key, m);
    return m;
}

// Makes 49 by 49 corners for 48 by 48 cells, so 2401 vertices and 13824 indices for each call,
// whatever the size. The y of `size` is the extent along Z.
engine::ModelPtr ground_model(Surface surface, Vec2 size) {
    // A grid of shared corners whose shade wanders slowly, so a wide plain is not one flat tone
    // (the texture gives the grain up close; this gives patches from afar, for nothing a pixel).
    const int cells = 48;
    auto m = std::make_shared<engine::Model>();
    m->name = "ground";
    auto shade = [](int i, int j) {
        auto h = [](int x, int y) {
            std::uint32_t v = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
            v = (v ^ (v >> 13)) * 1274126177u;
            return float((v ^ (v >> 16)) & 0xffff) / 65535.0f;
        };
        // Two sizes of patch, smoothed by averaging neighbours.
        float big = (h(i / 4, j / 4) + h(i / 4 + 1, j / 4) + h(i / 4, j / 4 + 1)) / 3;
        float small = h(i, j);
        // The weights add up to 1, so the shade stays between 0.86 and 1, or about 219 to 255 once
        // stored as a byte. The broad patches change every 4 corners and count more than the fine
        // ones.
        return 0.86f + 0.1f * big + 0.04f * small;
    };
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            engine::ModelVertex v{};
            v.position[0] = (float(i) / cells - 0.5f) * size.x;
            v.position[1] = 0;
            v.position[2] = (float(j) / cells - 0.5f) * size.y;
            // The vertex was zeroed above, so this one component makes the normal point straight
            // up.
            v.normal[1] = 1;
            auto c = std::uint8_t(std::lround(std::clamp(shade(i, j), 0.0f, 1.0f) * 255));
            v.color[0] = v.color[1] = v.color[2] = c;
            v.color[3] = 255;
            v.surface = std::uint8_t(surface);
            m->vertices.push_back(v);
        }
    const auto row = std::uint32_t(cells + 1);
    for (std::uint32_t j = 0; j < std::uint32_t(cells); ++j)
        for (std::uint32_t i = 0; i < std::uint32_t(cells); ++i) {
            // Corners of one cell, going round it. The first cell has a = 0, b = 1, c = 50 and d =
            // 49, giving the triangles (0, 49, 50) and (0, 50, 1).
            std::uint32_t a = j * row + i, b = a + 1, c = a + row + 1, d = a + row;
            // Counter-clockwise seen from above (+Y).
            m->indices.insert(m->indices.end(), {a, d, c, a, c, b});
        }
    // This mesh is filled in by hand and not through MeshBuilder, so its bounds must be set here
    // and must follow any change to the vertex positions.
    m->bounds_min = {-size.x * 0.5f, 0, -size.y * 0.5f};
    m->bounds_max = {size.x * 0.5f, 0, size.y * 0.5f};
    return m;
}

void add_ground(engine::GameObject& o, Surface surface, Vec3 size, engine::Vec4 color, float reach) {
    auto& r = o.add<engine::ModelRenderer>();
    // `reach` widens only what is drawn; the collider keeps `size`. With a size of (100, 1, 100)
    // and a reach of 3 the plain looks 300 wide but carries the player on the middle 100. Values
    // below 1 count as 1, so solid ground is never left undrawn.
    r.model = ground_model(surface, Vec2(size.x, size.z) * std::max(1.0f, reach));
    // The collider is centred on the object, so its upper face is half the thickness up. Drawing
    // the plane there makes feet meet the visible ground.
    r.offset = {0, size.y * 0.5f, 0};
    r.tint = color;
    r.casts_shadow = false;
    detail::add_box_collider(o, {0, 0, 0}, size);
}

// `position` is the centre of the prop's box: to stand on ground at height 0, a prop 3 tall needs
// y = 1.5. `yaw` is in degrees, and at 0 the rotation is left as the object was created with.
engine::GameObject& build_prop(PropStyle style, Vec3 position, Vec3 size, engine::Vec4 color, bool solid,
                               engine::GameObject* parent, float yaw) {
    engine::GameObject& o = engine::create_object(prop_style_name(style), parent);
    o.transform().set_position(position);
    if (yaw != 0) o.transform().set_rotation(engine::euler(0, yaw, 0));
    auto& r = o.add<engine::ModelRenderer>();
    r.model = prop_model(style, size);
    r.tint = color;
    // The collider is the plain requested box, not the mesh. Roofs, merlons and leaves outside it
    // do not block, while gaps inside it, such as those in a broken wall, still do.
    if (solid) detail::add_box_collider(o, {0, 0, 0}, size);
    return o;
}

}  // namespace fps
