#pragma once
// A fixture that runs the whole game in the window, on a data folder of its own made fresh for
// each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/registrations.hpp"
#include "engine/runtime.hpp"
#include "game/register_game.hpp"
#include "present/presenter.hpp"
#include "present/window_scenario.hpp"

class GameWindow : public ::testing::Test {
protected:
    explicit GameWindow(const char* folder) : data(std::filesystem::path(WS_BINARY_DIR) / "data" / folder) {}

    std::filesystem::path data;
    engine::Registrations parts;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<present::Presenter> presenter;

    void SetUp() override {
        std::filesystem::remove_all(data);
        rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{.data_dir = data, .log_echo = false});
        game::register_game(parts);
        present::add_window_commands(parts);
        parts.install(*rt);
        std::string error;
        presenter = present::Presenter::open(*rt, {}, error);
        ASSERT_TRUE(presenter) << error;
    }
};
