#pragma once
// A picture of the interface taken of a 3D set: a map's card and the menu's backdrop from the
// map itself, the armory's gun from its model. The window builds the set (`set`, a template,
// under an inactive root nobody else draws), photographs it once from `eye` towards `target`
// into the picture named `picture` (in place of the content's stand-in of that name), and
// removes the set again. Headless nothing happens and the stand-in shows.
//
//   auto& s = holder.add<engine::PictureStage>();
//   s.picture = "map_training_ground";
//   s.set = engine::Prefab("training_ground", [env](engine::GameObject& root) { build_map_set(env, root); });

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/prefab.hpp"
#include "engine/transform.hpp"

namespace engine {

class PictureStage : public Component {
public:
    // How the photograph is kept.
    enum class Look {
        scene,       // as lit, with the set's sky behind (or `background` where it has none)
        silhouette,  // the set's shape alone, filled with `ink`, clear around (icons)
    };
    struct Variant {
        std::string picture;   // a second picture made of the same photograph
        Vec3 tint{1};          // multiplies its colours
        float grey = 0;        // 0 keeps the colours, 1 makes it all grey
    };

    std::string picture;
    Prefab set;
    Vec3 eye{0, 2, -10};
    Vec3 target{0};
    // Framed: the camera looks from `eye - target`'s direction at the middle of the set's
    // models, as near as keeps them all in the picture (`eye` and `target` give only the way).
    bool framed = false;
    float field_of_view = 45;
    int width = 256, height = 256;  // pixels of the picture
    Look look = Look::scene;
    Vec4 ink{1, 1, 1, 1};
    Vec4 background{0, 0, 0, 0};  // scene photographs of a set without a sky
    Vec3 tint{1};                 // multiplies the picture's colours (a dimmed backdrop)
    float shade_bottom = 0;       // darkens the lower part towards its edge (room for a caption)
    std::vector<Variant> variants;
};

}  // namespace engine
