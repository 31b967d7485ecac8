#pragma once
// What a gun looks like, as parts: receiver, barrel, handguard, magazine, grip, stock, sights,
// and on some a scope, a bipod or a muzzle brake. A catalogue entry names its parts and
// finishes; gun_model() builds the model from them. The same model is held in first person and
// drawn in the armory, so the two always agree. The model points along +Z with the grip at the
// origin.

#include "engine/render/model.hpp"

namespace fps {

struct GunLook {
    enum class Magazine { straight, curved, box, small };
    enum class Stock { solid, skeleton, folding };
    float body = 0.3f;     // receiver length
    float barrel = 0.3f;   // barrel length beyond the receiver
    bool heavy_barrel = false;
    Magazine magazine = Magazine::straight;
    Stock stock = Stock::solid;
    bool scope = false;
    bool bipod = false;
    bool carry_handle = false;
    bool muzzle_brake = false;
    engine::Vec3 finish{0.24f, 0.24f, 0.26f};     // metal
    engine::Vec3 furniture{0.17f, 0.17f, 0.18f};  // stock, grip and handguard

    // The standard looks of the framework's two guns.
    static GunLook assault();
    static GunLook sniper();
};

// Where the gun in hand is held, from the eye (right, down, forward).
inline constexpr engine::Vec3 gun_hold_offset{0.19f, -0.21f, 0.42f};

// Distance from the grip to the muzzle along +Z.
float gun_muzzle(const GunLook& look);
// Where spent cases leave the receiver (right side), from the grip.
engine::Vec3 gun_ejection_port(const GunLook& look);
engine::ModelPtr gun_model(const GunLook& look);

}  // namespace fps
