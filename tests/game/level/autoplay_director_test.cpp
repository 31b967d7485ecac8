// The autoplay director presses buttons as a player would: by a tap where the button is, so a
// covered button is not pressed; a screen it cannot get past ends the run with the reason.

#include <gtest/gtest.h>

#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/level/autoplay_director.hpp"

namespace {

using namespace engine;

// The main panel's PLAY, which takes the panel away as the menu does.
struct Menu : Component {
    int plays = 0;
    Ref<GameObject> panel;
    void play_btn_presssed() {
        ++plays;
        if (panel) panel->set_active(false);
    }
    const OpTable& operations() const override {
        static const OpTable t{{"play_btn_presssed", &Menu::play_btn_presssed}};
        return t;
    }
};

struct Director : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    Menu* menu = nullptr;
    GameObject* cover = nullptr;
    Ref<game::autoplay_director> director;

    void SetUp() override {
        rt.scenes().add("main_menu", [this] {
            GameObject& o = create_object("main_menu");
            menu = &o.add<Menu>();
            GameObject& canvas = make_canvas("MenuCanvas");
            GameObject& main_panel = make_panel("main_menu_panel", canvas, {0, 0}, {1280, 720});
            make_button("play_btn_presssed", main_panel, {0, 0}, {200, 80}, "PLAY").on_click.add(Ref<GameObject>(&o), "play_btn_presssed");
            menu->panel = &main_panel;
            // A panel over the button, as a forgotten popup would be.
            cover = &make_panel("popup", canvas, {0, 0}, {600, 400}, {0, 0, 0, 0.9f});
        });
        rt.scenes().load("main_menu");
        rt.frame(1.0 / 60);
        director = &game::autoplay_director::begin(1, [](const std::string&) {});
    }
    void frames(int n) {
        for (int i = 0; i < n && director; ++i) {
            director->feed_input(rt.input());
            rt.frame(1.0 / 60);
        }
    }
};

TEST_F(Director, ACoveredButtonIsNotPressedUntilItShows) {
    frames(120);
    EXPECT_EQ(menu->plays, 0);
    cover->set_active(false);
    frames(20);
    EXPECT_EQ(menu->plays, 1);
    EXPECT_FALSE(director->finished());
}

TEST_F(Director, AScreenWithNoWayOnEndsTheRunWithTheReason) {
    frames(60 * 60 + 30);
    ASSERT_TRUE(director);
    EXPECT_TRUE(director->stuck());
    EXPECT_TRUE(director->finished());
    EXPECT_EQ(menu->plays, 0);
    EXPECT_TRUE(rt.log().contains("no way on from scene \"main_menu\""));
    EXPECT_TRUE(rt.app().quit_requested());
}

}  // namespace
