// The build makes the game's pictures and clips; the runtime finds them where it looks, and the
// interface atlas holds them beside a font that draws the right-to-left language's letters.

#include <gtest/gtest.h>

#include <imgui.h>

#include <filesystem>
#include <fstream>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "present/ui_atlas.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

TEST(Content, GeneratedClipsLoadThroughTheEnginesClipLookup) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    struct Case {
        const char* name;
        float min_seconds, max_seconds;
    } cases[] = {
        {"click", 0.01f, 0.2f},
        {"clip1", 5.0f, 20.0f},    // a music loop
        {"head_shot", 0.2f, 3.0f}, // spoken, or a tone where espeak-ng is missing
        {"explosion", 1.0f, 3.0f},
    };
    for (const Case& c : cases) {
        Clip clip = rt.audio().clip(c.name);
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->length(), c.min_seconds) << c.name;
        EXPECT_LE(clip->length(), c.max_seconds) << c.name;
    }
    EXPECT_FALSE(rt.log().contains("missing sound clip"));
}

TEST(UiAtlas, HoldsTheContentsPicturesAndAFontForArabicForms) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    ImFontAtlas fonts;
    present::UiAtlas atlas;
    atlas.build(fonts, rt.content_dir(), rt.log());
    ASSERT_TRUE(atlas.font_loaded()) << "DejaVu Sans from fonts-dejavu-core";
    for (const char* name : {"button", "coin", "pause", "ring", "crosshair"}) EXPECT_TRUE(atlas.has_picture(name)) << name;
    const present::PictureUv& uv = atlas.picture("button");
    EXPECT_EQ(uv.width, 128);
    EXPECT_LT(uv.u0, uv.u1);

    // Shaped Arabic arrives as presentation forms; every size used for it must have them.
    const char* arabic = "\xEF\xBB\xA3\xEF\xBA\xAE\xEF\xBA\x8E\xEF\xBA\xA3\xEF\xBA\x91";  // U+FEE3 U+FEAE ...
    for (float size : {12.0f, 30.0f, 90.0f}) {
        ImFont* f = atlas.font_for(size, arabic);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->FindGlyphNoFallback(0xFEE3)) << size;
    }
    EXPECT_GE(atlas.font_for(90, "LEVEL")->FontSize, 80) << "Latin text gets the big size";
    EXPECT_LE(atlas.font_for(14, "ok")->FontSize, 16);
}

TEST(UiAtlas, BadFilesAreReportedAndReplaced) {
    fs::path dir = fs::temp_directory_path() / "ws_atlas_bad";
    fs::remove_all(dir);
    fs::create_directories(dir / "pictures");
    fs::create_directories(dir / "fonts");
    std::ofstream(dir / "pictures" / "broken.png") << "not a picture";
    std::ofstream(dir / "fonts" / "DejaVuSans.ttf") << "not a font either";
    Log log;
    log.set_echo(false);
    ImFontAtlas fonts;
    present::UiAtlas atlas;
    atlas.build(fonts, dir, log);
    EXPECT_TRUE(log.contains("picture 'broken' is unreadable"));
    EXPECT_TRUE(log.contains("interface font"));
    EXPECT_FALSE(atlas.font_loaded());
    EXPECT_TRUE(atlas.font_for(20, "still draws"));
    // Unknown names get the placeholder, reported once each.
    const present::PictureUv& a = atlas.picture("nowhere", &log);
    const present::PictureUv& b = atlas.picture("nowhere", &log);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.width, 16);
    int reported = 0;
    for (auto& line : log.lines()) reported += line.find("'nowhere'") != std::string::npos;
    EXPECT_EQ(reported, 1);
    fs::remove_all(dir);
}

}  // namespace
