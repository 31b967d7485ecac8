/*
 * Copies the OpenGL back buffer into an Image, and moves Images to and from picture files through
 * stb_image. Everything here uses one layout, four bytes a pixel with the top row first, so a
 * captured frame goes straight to write_png and a loaded picture can be compared with it byte for
 * byte. Capturing needs a current GL context and must happen before the buffers are swapped.
 */
#include "present/screenshot.hpp"

#include <cstring>

#include "present/gl.hpp"

// Debian's libstb carries the implementations.
#include <stb_image.h>
#include <stb_image_write.h>

namespace present {

Image read_framebuffer(int width, int height) {
    Image img;
    if (width <= 0 || height <= 0) return img;
    img.width = width;
    img.height = height;
    img.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL rows run from the bottom; pictures from the top.
    std::vector<std::uint8_t> row(std::size_t(width) * 4);
    // Rows swap in pairs from the outside in. With height 5, rows 0 and 4 then 1 and 3 trade
    // places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = &img.rgba[std::size_t(y) * row.size()];
        std::uint8_t* b = &img.rgba[std::size_t(height - 1 - y) * row.size()];
        std::memcpy(row.data(), a, row.size());
        std::memcpy(a, b, row.size());
        std::memcpy(b, row.data(), row.size());
    }
    // Blending leaves arbitrary alpha in the framebuffer, which would make the saved picture
    // see-through.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

bool write_png(const Image& image, const std::filesystem::path& file, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "nothing to write";
        return false;
    }
    // A folder that cannot be made is not reported here; the write below then fails and sets the
    // error.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool read_picture(const std::filesystem::path& file, Image& out, std::string& error) {
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count.
    // On failure `out` keeps its old contents.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!data) {
        error = file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace present
