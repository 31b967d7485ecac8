// Without a display the window says so on one line instead of opening somewhere unseen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "present/window.hpp"

namespace {

// The test takes the display variables out of the environment, tries to open a window and expects
// null with a one-line reason. The guards put back the variables that were set and leave the
// others unset.
class SavedEnv {
public:
    explicit SavedEnv(const char* name) : name_(name) {
        // Copied before unsetenv, which may invalidate the pointer from getenv.
        if (const char* v = std::getenv(name)) value_ = v;
        unsetenv(name);
    }
    ~SavedEnv() {
        if (value_) setenv(name_, value_->c_str(), 1);
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

TEST(Window, NoDisplayIsReportedOnOneLine) {
    SavedEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    std::string error;
    auto w = present::Window::open({}, error);
    EXPECT_EQ(w, nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
