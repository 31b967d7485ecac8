#pragma once
// The real main menu scene, built from the content folder, for the front-end tests.

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/buttons.hpp"
#include "game/register_game.hpp"

namespace menu_test {

struct MenuFixture : ::testing::Test {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};

    void SetUp() override {
        game::install_game(rt);
        rt.scenes().add("1", [] { engine::create_object("level_stand_in"); });
    }
    void load_menu() {
        rt.scenes().load("main_menu");
        rt.frame(1.0 / 60);
    }
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* o = rt.find_path(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    bool shown(const std::string& path) { return at(path).active_in_hierarchy(); }
    // Presses the button at `path` as a player would, then runs a frame.
    void press(const std::string& path) {
        engine::Button* b = engine::button_of(at(path));
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(engine::press(*b)) << path << " is not clickable";
        rt.frame(1.0 / 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }
};

}  // namespace menu_test
