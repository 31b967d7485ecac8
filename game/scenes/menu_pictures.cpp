// The menu's pictures taken of the game's own 3D sets (engine/render/picture_stage.hpp): each
// map's card and the menu's backdrop from the map itself, each gun's armory picture and its
// silhouette from its model, the air strike's jet from the jet. The window takes them once;
// headless, and until then, the content's stand-ins of the same names show.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/light.hpp"
#include "engine/render/model_renderer.hpp"
#include "engine/render/picture_stage.hpp"
#include "engine/runtime.hpp"
#include "fps/gun_model.hpp"
#include "fps/jet_model.hpp"
#include "game/level/level_content.hpp"
#include "game/scenes/map_set.hpp"
#include "game/scenes/menu_build.hpp"

namespace game::menu_build {

using engine::GameObject;
using engine::PictureStage;
using engine::Vec3;

namespace {

// A model on its own under a sun from above and in front, with nothing behind it.
engine::Prefab menu_pictures_model(std::string name, engine::ModelPtr model, Vec3 turn) {
    return engine::Prefab(std::move(name), [model, turn](GameObject& root) {
        GameObject& thing = engine::create_object("model", &root);
        thing.transform().set_local_euler_angles(turn);
        thing.add<engine::ModelRenderer>().model = model;
        GameObject& sun = engine::create_object("sun", &root);
        sun.transform().set_rotation(engine::euler(35, -70, 0));
        sun.add<engine::Light>().intensity = 1.1f;
    });
}

// A gun seen from its right, muzzle to the right, filling the picture's width.
void menu_pictures_gun(GameObject& holder, const std::string& picture, const fps::GunLook& look, int width, int height,
                       PictureStage::Look kind) {
    engine::ModelPtr model = fps::gun_model(look);
    auto& s = holder.add<PictureStage>();
    s.picture = picture;
    s.set = menu_pictures_model(picture, model, {0, 0, 0});
    s.field_of_view = 20;
    s.width = width;
    s.height = height;
    s.look = kind;
    // A steel-blue showcase: the dark guns stand out on it.
    s.background = {0.33f, 0.37f, 0.43f, 1};
    const Vec3 c = model->centre();
    const float length = model->bounds_max.z - model->bounds_min.z;
    const float aspect = float(width) / float(height);
    const float distance = length * 0.56f / (std::tan(glm::radians(s.field_of_view) * 0.5f) * aspect);
    s.eye = c + Vec3(distance, distance * 0.08f, 0);
    s.target = c;
}

}  // namespace

void build_picture_stages(const content::MenuTables& t) {
    GameObject& holder = engine::create_object("picture_stages");
    auto envs = content::load_environments(engine::runtime().content_dir());
    if (envs.value) {
        const auto& maps = envs.value->maps;
        for (std::size_t i = 0; i < maps.size() && i < t.maps.size(); ++i) {
            const content::Environment e = maps[i];
            auto& card = holder.add<PictureStage>();
            card.picture = t.maps[i].picture;
            card.set = engine::Prefab(e.name, [e](GameObject& root) { build_map_set(e, root); });
            // Over the play area from a corner, the far walls and what stands beyond in view.
            card.eye = {-72, 11, -78};
            card.target = {0, 1, 0};
            card.field_of_view = 56;
            card.width = 260;
            card.height = 320;
            card.shade_bottom = 0.45f;
            card.variants.push_back({t.maps[i].picture + "_locked", Vec3(0.5f), 0.85f});
        }
        // The backdrop: the first map, low over the ground, dimmed under the panels.
        const content::Environment first = maps.front();
        auto& back = holder.add<PictureStage>();
        back.picture = "menu_background";
        back.set = engine::Prefab(first.name, [first](GameObject& root) { build_map_set(first, root); });
        back.eye = {-55, 7, -92};
        back.target = {5, 3, 0};
        back.field_of_view = 58;
        // Half the screen's size: it is dimmed under the panels, and a quarter of the memory.
        back.width = 640;
        back.height = 360;
        back.tint = Vec3(0.8f);
    }
    for (const content::Gun& g : t.guns) {
        const std::string n = std::to_string(g.number);
        menu_pictures_gun(holder, "gun_" + n, g.look, 480, 240, PictureStage::Look::scene);
        menu_pictures_gun(holder, "gun_icon_" + n, g.look, 240, 120, PictureStage::Look::silhouette);
    }
    menu_pictures_gun(holder, "gun_assault", fps::GunLook::assault(), 128, 128, PictureStage::Look::silhouette);
    menu_pictures_gun(holder, "gun_sniper", fps::GunLook::sniper(), 128, 128, PictureStage::Look::silhouette);
    // The air strike's jet from above, nose up, light on the dark buttons it sits on.
    for (const char* name : {"air_strike", "icon_air_strike"}) {
        auto& jet = holder.add<PictureStage>();
        jet.picture = name;
        jet.set = menu_pictures_model(name, fps::jet_model(), {0, 0, 0});
        jet.eye = {0, 30, 0.1f};
        jet.target = {0, 0, 0.1f};
        jet.field_of_view = 24;
        jet.width = 128;
        jet.height = 128;
        jet.look = PictureStage::Look::silhouette;
        jet.ink = {0.91f, 0.93f, 0.95f, 1};
    }
}

}  // namespace game::menu_build
