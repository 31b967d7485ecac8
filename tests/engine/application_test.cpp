// Links reach the system browser only as web links: a link from a downloaded list must not
// become an option of the launcher or a local file.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime.hpp"

namespace {

using engine::Application;

TEST(Links, OnlyWebLinksAreOpenedInTheBrowser) {
    const struct {
        const char* url;
        bool web;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.trenvask.waveshooter", true},
        {"HTTP://example.com/", true},
        {"http://127.0.0.1:8000/a%20b", true},
        {"https://", false},                      // a scheme and nothing else
        {"-x", false},                            // would be read as an option
        {"--help https://example.com", false},
        {"file:///etc/passwd", false},
        {"itms-apps://itunes.apple.com/app/id1", false},
        {"https://example.com/a b", false},       // spaces and control characters never pass
        {"https://example.com/\n--x", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Application::is_web_link(c.url), c.web) << c.url;
}

TEST(Links, ARefusedLinkIsRecordedAndNamedInTheLog) {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    rt.app().set_open_links(true);
    rt.app().open_url("-version");
    ASSERT_EQ(rt.app().opened_urls().size(), 1u);
    EXPECT_EQ(rt.app().opened_urls()[0], "-version");
    const auto& lines = rt.log().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("not opened in the browser") != std::string::npos && l.find("-version") != std::string::npos;
    }));
}

}  // namespace
