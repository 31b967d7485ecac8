#pragma once
// A fixture that shows an interface in the window and keeps its picture to read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime.hpp"
#include "present/presenter.hpp"
#include "present/screenshot.hpp"
#include "present/window_loop.hpp"

class UiShot : public ::testing::Test {
protected:
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    std::unique_ptr<present::Presenter> presenter;
    present::Image img;

    // Loads `build` as the scene "ui", opens the window the first time, draws two frames and
    // captures them into `img`.
    void show(std::function<void()> build) {
        rt.scenes().add("ui", std::move(build));
        rt.scenes().load("ui");
        rt.frame(1.0 / 60);
        std::string error;
        if (!presenter) presenter = present::Presenter::open(rt, {}, error);
        ASSERT_TRUE(presenter) << error;
        for (int i = 0; i < 2; ++i) present::step_window_frame(*presenter, rt, 1.0 / 60);
        img = presenter->capture();
    }
    // Keeps the picture beside the test's build, to look at.
    void save(const char* name) const {
        auto dir = std::filesystem::path(WS_BINARY_DIR) / "pictures";
        std::filesystem::create_directories(dir);
        std::string error;
        present::write_png(img, dir / name, error);
    }
};
