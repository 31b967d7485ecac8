/*
 * Packs the interface font at several sizes and the content's pictures into one ImGui atlas, then
 * answers which font and which texture coordinates to draw with. Building goes in a fixed order:
 * fonts are added, pictures are decoded and given rectangles, the atlas is built, and only then
 * are pixels copied into the places it chose. The lookups read the tables filled by that build.
 * The fonts belong to the atlas, so it must outlive their use, and font_data_ must stay in place
 * while the atlas refers to it.
 */
#include "present/ui_atlas.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/log.hpp"
#include "present/screenshot.hpp"

namespace present {

namespace fs = std::filesystem;

namespace {
// Bigger pictures belong in raw images, not in the shared atlas.
constexpr int kMaxPictureSide = 1024;

// Latin with its supplements, Cyrillic, general punctuation and symbols, Arabic, and the Arabic
// presentation forms the right-to-left shaping produces.
const ImWchar kAllRanges[] = {0x0020, 0x024F, 0x0400, 0x04FF, 0x0600, 0x06FF, 0x2000, 0x206F, 0x20A0, 0x20BF,
                              0x2190, 0x21FF, 0x25A0, 0x25FF, 0x2600, 0x26FF, 0xFB50, 0xFDFF, 0xFE70, 0xFEFF, 0};
const ImWchar kLatinRanges[] = {0x0020, 0x024F, 0x0400, 0x04FF, 0x2000, 0x206F, 0};

// A file that cannot be opened gives an empty vector, which valid_font then rejects by its size.
std::vector<unsigned char> read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Checked before the bytes reach ImGui, so that a damaged file leads to the built-in font instead
// of a failure inside the atlas build.
bool valid_font(const std::vector<unsigned char>& data) {
    if (data.size() < 64) return false;
    int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0) return false;
    stbtt_fontinfo info;
    return stbtt_InitFont(&info, data.data(), offset) != 0;
}
}  // namespace

std::vector<fs::path> UiAtlas::picture_dirs(const fs::path& content_dir) {
    return {content_dir / "pictures", content_dir / "generated" / "pictures"};
}

fs::path UiAtlas::font_file(const fs::path& content_dir) {
    fs::path own = content_dir / "fonts" / "DejaVuSans.ttf";
    std::error_code ec;
    if (fs::exists(own, ec)) return own;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

void UiAtlas::build(ImFontAtlas& atlas, const fs::path& content_dir, engine::Log& log) {
    // Clearing comes first: the atlas may still point into the old font_data_, and the pointers in
    // fonts_ die with its fonts.
    atlas.Clear();
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    atlas.TexDesiredWidth = 2048;
    fonts_.clear();
    sizes_.clear();
    pictures_.clear();

    fs::path font = font_file(content_dir);
    font_data_ = read_file(font);
    font_loaded_ = valid_font(font_data_);
    if (font_loaded_) {
        const float sizes[] = {16, 24, 36, 54, 80};
        for (float size : sizes) {
            ImFontConfig cfg;
            cfg.FontDataOwnedByAtlas = false;  // the bytes stay ours, shared by every size
            // One sample per pixel and whole-pixel advances keep the glyphs small in the texture
            // and sharp at their baked size.
            cfg.OversampleH = 1;
            cfg.OversampleV = 1;
            cfg.PixelSnapH = true;
            // Large glyphs take much room, so 54 and 80 are baked without Arabic and symbols.
            // font_for steps down to 36 or less for text that needs them.
            const ImWchar* ranges = size <= 36 ? kAllRanges : kLatinRanges;
            fonts_.push_back(atlas.AddFontFromMemoryTTF(font_data_.data(), int(font_data_.size()), size, &cfg, ranges));
            sizes_.push_back(size);
        }
    } else {
        log.warning("interface font " + font.string() + " is missing or unreadable; using the built-in font");
        fonts_.push_back(atlas.AddFontDefault());
        // ImGui's built-in font is 13 pixels high. fonts_ and sizes_ must stay the same length, as
        // font_for uses one index for both.
        sizes_.push_back(13);
    }

    // Pictures, the first folder winning on a name clash.
    std::vector<Pending> pending;
    std::unordered_set<std::string> seen;
    for (const fs::path& dir : picture_dirs(content_dir)) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.path().extension() == ".png") files.push_back(entry.path());
        // Directory order is unspecified; sorting makes the order of packing and of warnings
        // repeatable.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::string name = file.stem().string();
            // A name is claimed before its file is read, so an unreadable or oversized picture
            // still hides one of the same name in the later folder.
            if (!seen.insert(name).second) continue;
            Image img;
            std::string error;
            if (!read_picture(file, img, error)) {
                log.warning("picture '" + name + "' is unreadable (" + error + ")");
                continue;
            }
            if (img.width > kMaxPictureSide || img.height > kMaxPictureSide) {
                log.warning("picture '" + name + "' is larger than " + std::to_string(kMaxPictureSide) +
                            " pixels a side; not loaded");
                continue;
            }
            pending.push_back({name, img.width, img.height, std::move(img.rgba)});
        }
    }
    // The placeholder: a magenta and black checkerboard nobody mistakes for art.
    {
        // The empty name marks the placeholder, and the copying loop below uses it to tell it from
        // real pictures.
        Pending p{"", 16, 16, std::vector<unsigned char>(16 * 16 * 4)};
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                unsigned char* px = &p.rgba[std::size_t(y * 16 + x) * 4];
                // Squares are 4 pixels wide: x 5, y 0 gives 1 + 0, odd and dark, while x 5, y 5
                // gives 1 + 1, even and magenta.
                bool on = ((x / 4) + (y / 4)) % 2 == 0;
                px[0] = on ? 255 : 20;
                px[1] = on ? 0 : 20;
                px[2] = on ? 255 : 20;
                px[3] = 255;
            }
        pending.push_back(std::move(p));
    }
    // Space must be reserved before the build. The 2 extra pixels each way hold the border, one on
    // each side.
    for (Pending& p : pending) p.rect = atlas.AddCustomRectRegular(p.width + 2, p.height + 2);

    atlas.Build();
    unsigned char* pixels = nullptr;
    int tw = 0, th = 0;
    // Rectangle positions and the texture size are final only after the build. The pixels belong
    // to the atlas, so the pictures are written straight into its own texture.
    atlas.GetTexDataAsRGBA32(&pixels, &tw, &th);
    for (Pending& p : pending) {
        const ImFontAtlasCustomRect* r = atlas.GetCustomRectByIndex(p.rect);
        // Copy with a one-pixel border of repeated edges, so filtering never bleeds in neighbours.
        for (int y = -1; y <= p.height; ++y)
            for (int x = -1; x <= p.width; ++x) {
                // Clamping makes the border: x of -1 reads column 0, and x equal to the width
                // reads the last column.
                int sx = std::clamp(x, 0, p.width - 1), sy = std::clamp(y, 0, p.height - 1);
                const unsigned char* src = &p.rgba[std::size_t(sy * p.width + sx) * 4];
                unsigned char* dst = &pixels[(std::size_t(r->Y + 1 + y) * std::size_t(tw) + std::size_t(r->X + 1 + x)) * 4];
                std::memcpy(dst, src, 4);
            }
        PictureUv uv;
        // The coordinates leave the border out. A picture 16 wide whose rectangle starts at X 100
        // in a 2048 wide texture spans 101/2048 to 117/2048.
        uv.u0 = float(r->X + 1) / float(tw);
        uv.v0 = float(r->Y + 1) / float(th);
        uv.u1 = float(r->X + 1 + p.width) / float(tw);
        uv.v1 = float(r->Y + 1 + p.height) / float(th);
        uv.width = p.width;
        uv.height = p.height;
        if (p.name.empty()) placeholder_ = uv;
        else pictures_[p.name] = uv;
    }
}

// Picks the smallest baked size not below the request, or the largest if none is, then walks down
// until a font has every character. Size 20 starts at 24; Arabic text at size 60 starts at 80,
// passes 54 and lands on 36. Null is returned only before a build.
ImFont* UiAtlas::font_for(float pixel_size, std::string_view text) const {
    if (fonts_.empty()) return nullptr;
    auto covers = [&](const ImFont* f) {
        const char* s = text.data();
        const char* e = s + text.size();
        while (s < e) {
            unsigned int c = 0;
            int n = ImTextCharFromUtf8(&c, s, e);
            if (n <= 0) break;
            s += n;
            // Control characters such as a line break need no glyph, so they don't rule a font
            // out.
            if (c >= 0x20 && !f->FindGlyphNoFallback(ImWchar(c))) return false;
        }
        return true;
    };
    std::size_t start = 0;
    while (start + 1 < sizes_.size() && sizes_[start] < pixel_size) ++start;
    // Going down in size is better than drawing boxes for characters the big fonts lack.
    for (std::size_t i = start + 1; i-- > 0;)
        if (covers(fonts_[i])) return fonts_[i];
    // No size covers the text, so the size first picked is used and ImGui draws its fallback glyph
    // for what is missing.
    return fonts_[start];
}

// The returned reference points into this object and holds until the next build, which clears the
// pictures.
const PictureUv& UiAtlas::picture(std::string_view name, engine::Log* log) {
    auto it = pictures_.find(std::string(name));
    if (it != pictures_.end()) return it->second;
    // A name is remembered only when a log is given, so a first lookup without one doesn't silence
    // a later warning. The remembered names outlast a rebuild.
    if (log && reported_.insert(std::string(name)).second)
        log->warning("missing picture '" + std::string(name) + "'; drawing a placeholder");
    return placeholder_;
}

}  // namespace present
