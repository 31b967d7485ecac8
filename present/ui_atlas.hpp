#pragma once
// One texture for the whole interface: DejaVu Sans baked at a few sizes (Latin, Cyrillic,
// Arabic and its presentation forms) and every picture of the content, packed together, so a
// screen of buttons and labels paints in a handful of draw calls. Built on Dear ImGui's font
// atlas; needs no GL (the renderer uploads the pixels).

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine {
class Log;
}

namespace present {

struct PictureUv {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;
};

class UiAtlas {
public:
    // Folders searched for pictures, in order: <content>/pictures, <content>/generated/pictures.
    static std::vector<std::filesystem::path> picture_dirs(const std::filesystem::path& content_dir);
    // The font: <content>/fonts/DejaVuSans.ttf when present, else Debian's.
    static std::filesystem::path font_file(const std::filesystem::path& content_dir);

    // Adds fonts and pictures to `atlas` and builds it. Problems (no font, unreadable or
    // oversized pictures) are logged once each; the atlas is always usable afterwards.
    void build(ImFontAtlas& atlas, const std::filesystem::path& content_dir, engine::Log& log);

    // The font to draw text of `pixel_size` with: the smallest baked size at least as large
    // that has every character of `text`; the largest otherwise.
    ImFont* font_for(float pixel_size, std::string_view text) const;
    // A picture's place in the atlas; the placeholder (logged once by name) when it is unknown.
    const PictureUv& picture(std::string_view name, engine::Log* log = nullptr);
    bool has_picture(std::string_view name) const { return pictures_.count(std::string(name)) != 0; }
    std::size_t picture_count() const { return pictures_.size(); }
    bool font_loaded() const { return font_loaded_; }
    const std::vector<float>& sizes() const { return sizes_; }

private:
    struct Pending {
        std::string name;
        int width, height;
        std::vector<unsigned char> rgba;
        int rect = -1;
    };
    std::vector<ImFont*> fonts_;  // by size, ascending
    std::vector<float> sizes_;
    std::vector<unsigned char> font_data_;
    std::unordered_map<std::string, PictureUv> pictures_;
    PictureUv placeholder_;
    std::unordered_set<std::string> reported_;
    bool font_loaded_ = false;
};

}  // namespace present
