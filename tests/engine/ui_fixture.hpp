// A runtime with an interface, and a pointer driven frame by frame as a player would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace ui_test {

using namespace engine;

// The middle of the reference canvas; with the default 1280 x 720 screen, screen = canvas.
inline constexpr Vec2 mid{640, 360};

// Records the operations bound to it and the pointer events it gets.
class Recorder : public Component {
public:
    std::string label;
    std::vector<std::string> got;
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}

    void hit() { got.push_back("hit"); }
    void take_int(int v) { got.push_back("int " + std::to_string(v)); }
    void take_float(float v) { got.push_back("float " + std::to_string(v)); }
    void take_string(std::string v) { got.push_back("string " + v); }
    const OpTable& operations() const override {
        static const OpTable table{
            {"hit", &Recorder::hit},
            {"take_int", &Recorder::take_int},
            {"take_float", &Recorder::take_float},
            {"take_string", &Recorder::take_string},
        };
        return table;
    }
};

// Logs every pointer callback as "label.kind".
class PointerLog : public Component {
public:
    std::vector<std::string>* out;
    std::string label;
    PointerLog(std::vector<std::string>& o, std::string l) : out(&o), label(std::move(l)) {}
    void on_pointer_down(const PointerEvent&) override { out->push_back(label + ".down"); }
    void on_pointer_up(const PointerEvent&) override { out->push_back(label + ".up"); }
    void on_pointer_click(const PointerEvent&) override { out->push_back(label + ".click"); }
    void on_begin_drag(const PointerEvent&) override { out->push_back(label + ".begin_drag"); }
    void on_drag(const PointerEvent&) override { out->push_back(label + ".drag"); }
    void on_end_drag(const PointerEvent&) override { out->push_back(label + ".end_drag"); }
};

struct UiTest : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};

    void frame() { rt.frame(1.0 / 60); }
    void press(Vec2 p) {
        rt.input().press_mouse(0, p);
        frame();
    }
    void move(Vec2 p) {
        rt.input().move_mouse(p);
        frame();
    }
    void release(Vec2 p) {
        rt.input().release_mouse(0, p);
        frame();
    }
    void tap(Vec2 p) {
        press(p);
        release(p);
    }
    // Moves the held pointer from `from` to `to` in `steps` frames.
    void drag(Vec2 from, Vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i) move(from + (to - from) * (float(i) / float(steps)));
    }
    bool logged(std::string_view text) { return rt.log().contains(text); }
};

}  // namespace ui_test
