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

// A gun seen from its right, muzzle to the right, filling the picture.
void menu_pictures_gun(GameObject& holder, const std::string& picture, const fps::GunLook& look, int width, int height,
                       PictureStage::Look kind) {
    auto& s = holder.add<PictureStage>();
    s.picture = picture;
    // The model is made when the picture is taken (in the window only).
    s.set = engine::Prefab(picture, [look](GameObject& root) {
        menu_pictures_model("gun", fps::gun_model(look), {0, 0, 0}).build(root);
    });
    s.field_of_view = 20;
    s.width = width;
    s.height = height;
    s.look = kind;
    s.framed = true;
    s.eye = {1, 0.08f, 0};
    s.target = {0, 0, 0};
    // A steel-blue showcase: the dark guns stand out on it.
    s.background = {0.33f, 0.37f, 0.43f, 1};
}

// Map `index`'s set, read from the content when the picture is taken (in the window only).
engine::Prefab menu_pictures_map(std::size_t index) {
    return engine::Prefab("map", [index](GameObject& root) {
        auto envs = content::load_environments(engine::runtime().content_dir());
        if (envs.value && index < envs.value->maps.size()) build_map_set(envs.value->maps[index], root);
    });
}

}  // namespace

void build_picture_stages(const content::MenuTables& t) {
    GameObject& holder = engine::create_object("picture_stages");
    for (std::size_t i = 0; i < t.maps.size(); ++i) {
        auto& card = holder.add<PictureStage>();
        card.picture = t.maps[i].picture;
        card.set = menu_pictures_map(i);
        // Over the play area from a corner, the far walls and what stands beyond in view.
        card.eye = {-72, 11, -78};
        card.target = {0, 1, 0};
        card.field_of_view = 56;
        card.width = 260;
        card.height = 320;
        card.shade_bottom = 0.45f;
        card.variants.push_back({t.maps[i].picture + "_locked", Vec3(0.55f), 0.7f});
    }
    // The backdrop: the first map, low over the ground, dimmed under the panels; half the
    // screen's size (a quarter of the memory).
    auto& back = holder.add<PictureStage>();
    back.picture = "menu_background";
    back.set = menu_pictures_map(0);
    back.eye = {-55, 7, -92};
    back.target = {5, 3, 0};
    back.field_of_view = 58;
    back.width = 640;
    back.height = 360;
    back.tint = Vec3(0.8f);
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
