// The menu's pictures taken of the game's own sets: each map's card from the map (a locked one
// greyed), the backdrop, each gun's armory picture and silhouette from its model, and the
// jet. They are made on the menu's first frame, at their sizes, show what they should (the maps
// differ, a silhouette is clear round a filled middle, a sniper rifle's scope stands above
// its barrel) and leave nothing of their sets behind.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/registrations.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/texture.hpp"
#include "fps/gun_model.hpp"
#include "game/register_game.hpp"
#include "game/scenes/menu_content.hpp"
#include "present/picture_studio.hpp"
#include "present/presenter.hpp"
#include "present/screenshot.hpp"
#include "present/ui_painter.hpp"
#include "present/window_loop.hpp"
#include "tests/present_window/game_window.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class PictureTest : public GameWindow {
protected:
    PictureTest() : GameWindow("pictures") {}

    void SetUp() override {
        GameWindow::SetUp();
        if (HasFatalFailure()) return;
        rt->prefs().set_int("consent_given", 1);
        rt->scenes().load("main_menu");
        for (int i = 0; i < 3; ++i) present::step_window_frame(*presenter, *rt, 1.0 / 60);
    }
    const Texture& picture(const char* name) {
        const Texture* t = presenter->painter().rendered(name);
        EXPECT_TRUE(t) << name << " was not made";
        static const Texture none;
        if (!t) return none;
        fs::path dir = fs::path(WS_BINARY_DIR) / "pictures";
        fs::create_directories(dir);
        std::string error;
        present::write_png(present::Image{t->width, t->height, t->rgba}, dir / (std::string("made_") + name + ".png"), error);
        return *t;
    }
    static const std::uint8_t* at(const Texture& t, int x, int y) {
        return &t.rgba[(std::size_t(y) * std::size_t(t.width) + std::size_t(x)) * 4];
    }
    static Vec3 mean(const Texture& t) {
        Vec3 sum(0);
        for (int y = 0; y < t.height; y += 2)
            for (int x = 0; x < t.width; x += 2) sum += Vec3(at(t, x, y)[0], at(t, x, y)[1], at(t, x, y)[2]);
        return sum / float((t.width / 2) * (t.height / 2));
    }
    static float saturation(const Texture& t) {
        float s = 0;
        for (int y = 0; y < t.height; y += 2)
            for (int x = 0; x < t.width; x += 2) {
                const std::uint8_t* p = at(t, x, y);
                s += float(std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}));
            }
        return s / float((t.width / 2) * (t.height / 2));
    }
};

TEST_F(PictureTest, MapCardsAndTheBackdropAreTakenOfTheMaps) {
    const char* cards[] = {"map_training_ground", "map_desert_outpost", "map_snow_base", "map_city_ruins"};
    std::vector<Vec3> means;
    for (const char* name : cards) {
        const Texture& card = picture(name);
        ASSERT_EQ(card.width, 260);
        ASSERT_EQ(card.height, 320);
        means.push_back(mean(card));
        // A picture, not a plain tile: its brightness varies across it.
        float lo = 1e9f, hi = -1e9f;
        for (int y = 0; y < card.height; y += 8)
            for (int x = 0; x < card.width; x += 8) {
                const std::uint8_t* p = at(card, x, y);
                lo = std::min(lo, float(p[0] + p[1] + p[2]));
                hi = std::max(hi, float(p[0] + p[1] + p[2]));
            }
        EXPECT_GT(hi - lo, 150) << name;
        const Texture& locked = picture((std::string(name) + "_locked").c_str());
        EXPECT_LT(saturation(locked), saturation(card) * 0.6f) << name << ": the locked card is greyed";
        EXPECT_LT(glm::length(mean(locked)), glm::length(mean(card))) << name << ": and darker";
    }
    for (std::size_t a = 0; a < means.size(); ++a)
        for (std::size_t b = a + 1; b < means.size(); ++b)
            EXPECT_GT(glm::distance(means[a], means[b]), 12.0f) << cards[a] << " and " << cards[b] << " look alike";
    const Texture& back = picture("menu_background");
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 360);
    EXPECT_EQ(rt->find_path("*/picture_stage/ground"), nullptr) << "the sets are taken away after the shots";
}

TEST_F(PictureTest, GunPicturesAndSilhouettesComeFromTheirModels) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const Texture& shot = picture(("gun_" + std::to_string(n)).c_str());
        EXPECT_EQ(shot.width, 480);
        const Texture& icon = picture(("gun_icon_" + std::to_string(n)).c_str());
        ASSERT_EQ(icon.width, 240);
        ASSERT_EQ(icon.height, 120);
        // Clear at the corners, inked along the middle (the receiver), all in one colour.
        EXPECT_EQ(at(icon, 2, 2)[3], 0);
        EXPECT_EQ(at(icon, 237, 117)[3], 0);
        int inked = 0;
        for (int x = 0; x < 240; ++x) {
            bool any = false;
            for (int y = 0; y < 120 && !any; ++y) any = at(icon, x, y)[3] > 128;
            inked += any;
        }
        EXPECT_GT(inked, 170) << "the gun spans most of the picture's width";
    }
    // Each silhouette has its model's shape: its ink's width over its height is the model's
    // length over its height (seen from the side), gun by gun (the sniper rifles' scopes and
    // the machine gun's box magazine change it).
    auto guns = game::content::load_guns(rt->content_dir());
    ASSERT_TRUE(guns.value) << guns.error;
    for (const auto& g : guns.value->guns) {
        const Texture& t = picture(("gun_icon_" + std::to_string(g.number)).c_str());
        int x0 = t.width, x1 = -1, y0 = t.height, y1 = -1;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                if (at(t, x, y)[3] > 128) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        ASSERT_GT(x1, x0);
        engine::ModelPtr m = fps::gun_model(g.look);
        const float model_shape = (m->bounds_max.z - m->bounds_min.z) / (m->bounds_max.y - m->bounds_min.y);
        const float ink_shape = float(x1 - x0 + 1) / float(y1 - y0 + 1);
        EXPECT_NEAR(ink_shape / model_shape, 1, 0.15) << "gun " << g.number;
    }
    const Texture& jet = picture("air_strike");
    EXPECT_GT(at(jet, 64, 64)[3], 200) << "the jet's fuselage in the middle";
    EXPECT_EQ(at(jet, 2, 2)[3], 0);
}

}  // namespace
