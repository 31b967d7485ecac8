/*
 * Assembles a gun from boxes, cylinders and a few other shapes in one MeshBuilder. Surface and
 * colour stay set until changed, so moving a shape past a color() call repaints it. Positions
 * derive from the receiver's two ends, the bore height and the handguard length, so parts follow
 * when a look changes its lengths. gun_muzzle and gun_ejection_port repeat some of that arithmetic
 * and must change together with the shapes.
 */
#include "fps/gun_model.hpp"

#include <cmath>

namespace fps {

using engine::Surface;
using engine::Vec2;
using engine::Vec3;

GunLook GunLook::assault() { return {}; }

GunLook GunLook::sniper() {
    // Fields not set below keep their defaults, such as the solid stock and the thin barrel.
    GunLook g;
    g.body = 0.42f;
    g.barrel = 0.62f;
    g.magazine = Magazine::small;
    g.scope = true;
    g.finish = {0.2f, 0.2f, 0.18f};
    g.furniture = {0.32f, 0.22f, 0.12f};
    return g;
}

namespace {
constexpr float gun_receiver_back = -0.08f;  // the receiver starts a little behind the grip
}  // namespace

float gun_muzzle(const GunLook& g) {
    // The default look gives -0.08 + 0.3 + 0.3 + 0.02 = 0.54. The 0.02 is how far the muzzle ring
    // reaches past the barrel; the brake's 0.06 ends just inside its front face.
    return gun_receiver_back + g.body + g.barrel + (g.muzzle_brake ? 0.06f : 0.02f);
}

// Uses the same 0.45 of the body length as the port drawn in gun_model, with x just outside the
// port's face at 0.028.
Vec3 gun_ejection_port(const GunLook& g) { return {0.03f, 0.02f, gun_receiver_back + g.body * 0.45f}; }

engine::ModelPtr gun_model(const GunLook& g) {
    engine::MeshBuilder b;
    const float back = gun_receiver_back, front = back + g.body;
    const float bore = 0.035f;  // the barrel's height above the grip's top
    const Vec3 metal = g.finish, dark = g.finish * 0.6f, wood = g.furniture;

    // Receiver: the lower part with the magazine well, the upper with the bore.
    b.surface(Surface::metal).color(metal);
    b.box({0, 0.0f, (back + front) * 0.5f}, {0.05f, 0.05f, g.body});
    // Being 0.02 shorter and shifted 0.01 forward, the upper part ends flush with the lower one in
    // front and starts 0.02 later at the back.
    b.box({0, bore, (back + front) * 0.5f + 0.01f}, {0.045f, 0.035f, g.body - 0.02f});
    b.color(dark);
    // Stands 0.003 out from the receiver's side at 0.025, so the two faces do not coincide and
    // flicker.
    b.box({0.026f, 0.015f, back + g.body * 0.45f}, {0.004f, 0.02f, 0.06f});  // ejection port
    // Barrel and muzzle.
    const float r = g.heavy_barrel ? 0.016f : 0.011f;
    b.color(dark);
    b.cylinder({0, bore, front}, {0, bore, front + g.barrel}, r, 8);
    if (g.muzzle_brake) {
        b.color(metal);
        b.box({0, bore, front + g.barrel + 0.03f}, {0.045f, 0.035f, 0.07f});
    } else {
        // A ring half as thick again as the barrel, reaching 0.02 to each side of its end.
        b.cylinder({0, bore, front + g.barrel - 0.02f}, {0, bore, front + g.barrel + 0.02f}, r * 1.5f, 8);
    }
    // Handguard round the barrel's first part.
    const float guard = std::min(0.3f, g.barrel * 0.55f);
    b.surface(Surface::plain).color(wood);
    // The default barrel of 0.3 gets a guard of 0.165; the sniper's 0.62 would give 0.341 and is
    // held to 0.3. The front sights and the bipod are placed from this length too.
    b.box({0, bore - 0.005f, front + guard * 0.5f}, {0.055f, 0.055f, guard});
    // Pistol grip and trigger guard.
    b.box({0, -0.06f, -0.01f}, {0.035f, 0.1f, 0.045f}, engine::euler(18, 0, 0));
    b.surface(Surface::metal).color(dark);
    b.box({0, -0.038f, 0.05f}, {0.01f, 0.012f, 0.07f});
    // Magazine.
    b.color(dark);
    switch (g.magazine) {
        case GunLook::Magazine::straight:
            b.box({0, -0.08f, 0.1f}, {0.03f, 0.13f, 0.055f}, engine::euler(-8, 0, 0));
            break;
        case GunLook::Magazine::curved:
            b.box({0, -0.06f, 0.1f}, {0.03f, 0.08f, 0.06f}, engine::euler(-12, 0, 0));
            // The second box sits lower, further forward and tilted 20 degrees more, which makes
            // the bend out of two straight pieces.
            b.box({0, -0.13f, 0.125f}, {0.03f, 0.08f, 0.06f}, engine::euler(-32, 0, 0));
            break;
        case GunLook::Magazine::box:
            b.box({-0.01f, -0.08f, 0.12f}, {0.09f, 0.11f, 0.12f});
            // This colour does not leak into later parts, because the stock sets its own.
            b.color(metal);
            b.box({-0.01f, -0.025f, 0.12f}, {0.06f, 0.02f, 0.08f});
            break;
        case GunLook::Magazine::small:
            b.box({0, -0.05f, 0.12f}, {0.03f, 0.06f, 0.07f});
            break;
    }
    // Stock.
    b.surface(g.stock == GunLook::Stock::solid ? Surface::plain : Surface::metal).color(wood);
    switch (g.stock) {
        case GunLook::Stock::solid:
            // The outline is given as height and z, then widened to 0.045 across. It runs from the
            // receiver's back towards the shoulder, as the other stocks do.
            b.prism({{0.035f, back}, {0.02f, back - 0.24f}, {-0.09f, back - 0.24f}, {-0.035f, back}}, 0.045f);
            b.color(dark);
            b.box({0, -0.035f, back - 0.245f}, {0.05f, 0.13f, 0.02f});
            break;
        case GunLook::Stock::skeleton:
            b.box({0, 0.025f, back - 0.14f}, {0.035f, 0.025f, 0.28f});
            b.box({0, -0.06f, back - 0.17f}, {0.03f, 0.02f, 0.22f}, engine::euler(-14, 0, 0));
            b.box({0, -0.02f, back - 0.24f}, {0.045f, 0.13f, 0.03f});
            break;
        case GunLook::Stock::folding:
            b.cylinder({0, 0.02f, back}, {0, 0.0f, back - 0.26f}, 0.008f, 6);
            b.cylinder({0, -0.04f, back}, {0, -0.05f, back - 0.26f}, 0.008f, 6);
            b.box({0, -0.015f, back - 0.27f}, {0.04f, 0.1f, 0.02f});
            break;
    }
    // Sights: a scope, a carrying handle, or iron sights on a rail.
    b.surface(Surface::metal).color(dark);
    // The upper receiver's top face: bore height plus half of its 0.035 height, so 0.0525.
    const float top = bore + 0.0175f;
    if (g.scope) {
        // The tube's centre lies 0.05 above the receiver, and its ends scale with the body. For
        // the sniper z0 is -0.06 and z1 is 0.319.
        const float sy = top + 0.05f, z0 = back + 0.02f, z1 = back + g.body * 0.95f;
        b.box({0, top + 0.015f, z0 + 0.05f}, {0.02f, 0.03f, 0.02f});
        b.box({0, top + 0.015f, z1 - 0.05f}, {0.02f, 0.03f, 0.02f});
        b.cylinder({0, sy, z0 + 0.04f}, {0, sy, z1 - 0.04f}, 0.018f, 10);
        // Both end pieces narrow to 0.018 where they meet the tube, so the joints show no step.
        b.cylinder({0, sy, z0 - 0.03f}, {0, sy, z0 + 0.04f}, 0.026f, 0.018f, 10);
        b.cylinder({0, sy, z1 - 0.04f}, {0, sy, z1 + 0.05f}, 0.018f, 0.032f, 10);
        b.color(metal * 1.4f);
        b.cylinder({0.0f, sy + 0.02f, (z0 + z1) * 0.5f - 0.01f}, {0.0f, sy + 0.035f, (z0 + z1) * 0.5f - 0.01f}, 0.009f, 6);
    } else if (g.carry_handle) {
        b.box({0, top + 0.035f, back + g.body * 0.4f}, {0.02f, 0.015f, g.body * 0.55f});
        b.box({0, top + 0.018f, back + g.body * 0.16f}, {0.02f, 0.035f, 0.02f});
        b.box({0, top + 0.018f, back + g.body * 0.64f}, {0.02f, 0.035f, 0.02f});
        // The front sight stands just past the handguard, so it moves with the barrel length as
        // well.
        b.box({0, top + 0.03f, front + guard + 0.02f}, {0.012f, 0.06f, 0.015f});
    } else {
        b.box({0, top + 0.004f, (back + front) * 0.5f}, {0.025f, 0.008f, g.body * 0.8f});
        b.box({0, top + 0.02f, back + 0.04f}, {0.024f, 0.025f, 0.02f});
        b.box({0, top + 0.025f, front + guard + 0.01f}, {0.01f, 0.045f, 0.012f});
    }
    if (g.bipod) {
        const float z = front + guard + 0.04f;
        b.color(dark);
        // The legs run 0.26 forward while dropping 0.02, so they lie folded along the barrel.
        b.cylinder({-0.015f, bore - 0.02f, z}, {-0.03f, bore - 0.04f, z + 0.26f}, 0.006f, 5);
        b.cylinder({0.015f, bore - 0.02f, z}, {0.03f, bore - 0.04f, z + 0.26f}, 0.006f, 5);
    }
    if (g.scope || g.magazine == GunLook::Magazine::small) {
        // A bolt handle on the right.
        b.color(metal);
        b.cylinder({0.025f, bore, back + 0.06f}, {0.07f, bore - 0.02f, back + 0.06f}, 0.006f, 5);
        // The knob's centre lies 0.005 beyond the handle's end, so its 0.011 radius covers that
        // end.
        b.sphere({0.075f, bore - 0.022f, back + 0.06f}, Vec3(0.011f), 2, 6);
    }
    // Its faces nearest the eye first, as the hand holds it.
    b.order_near_first(-gun_hold_offset);
    // The grip is the origin, so the eye lies at the negated hold offset, (-0.19, 0.21, -0.42).
    // The ordering has to follow the last shape to take in the whole gun.
    return b.build("gun");
}

}  // namespace fps
