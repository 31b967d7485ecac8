/*
 * Renders each stage's set off screen and hands the finished pictures to the interface painter.
 * shoot runs the whole path: it builds the set, optionally lets frame place the camera, fills
 * draw_, and calls take, which draws into the buffer prepared by target and reads the pixels back.
 * Tinted variants are then made on the CPU from that one picture. The buffer is shared by the
 * stages of a call and released afterwards, while made_ lasts as long as the studio and stops a
 * name from being taken twice.
 */
#include "present/picture_studio.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/model_renderer.hpp"
#include "engine/render/picture_stage.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/texture.hpp"
#include "present/gl.hpp"
#include "present/scene_renderer.hpp"
#include "present/ui_painter.hpp"

namespace present {

namespace {
constexpr int kStudioMaxSide = 2560;
// Small pictures are drawn at twice their size, then halved: smooth edges. Large ones (the
// backdrop) are soft enough as they are.
int studio_scale(int w, int h) { return w * h > 400000 ? 1 : 2; }

// Moves each colour towards its brightness by grey (0 keeps it, 1 removes all colour), then
// multiplies by tint; alpha is left alone. With grey 1 and a white tint, (200, 100, 50) has
// brightness 124.5 and becomes 124 in all three channels.
void studio_tone(engine::Texture& t, engine::Vec3 tint, float grey) {
    for (std::size_t i = 0; i + 3 < t.rgba.size(); i += 4) {
        std::uint8_t* p = &t.rgba[i];
        float g = 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2];
        for (int c = 0; c < 3; ++c) p[c] = std::uint8_t(std::clamp((float(p[c]) + (g - float(p[c])) * grey) * tint[c], 0.0f, 255.0f));
    }
    ++t.version;
}
}  // namespace

PictureStudio::~PictureStudio() { release(); }

// Needs the GL context current, and so does the destructor. Zeroing the names makes a second call
// harmless, as GL ignores texture name 0. The sizes are cleared so that the next target starts
// from the size asked for.
void PictureStudio::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    GLuint textures[] = {color_, depth_};
    glDeleteTextures(2, textures);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

// Makes sure the buffer is at least w x h, keeping a larger one as it is. On success or failure of
// a rebuild, the default framebuffer is left bound.
bool PictureStudio::target(int w, int h) {
    if (fbo_ && w <= width_ && h <= height_) return true;
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    GLuint textures[] = {color_, depth_};
    glDeleteTextures(2, textures);
    // Each side only grows until release: 800 x 200 followed by 200 x 800 gives 800 x 800, so
    // stages of mixed shapes do not keep rebuilding it.
    width_ = std::max(w, width_);
    height_ = std::max(h, height_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width_, height_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        glDeleteFramebuffers(1, &fbo_);
        // With the name at 0, the next call tries again instead of accepting the size recorded
        // above.
        fbo_ = 0;
    }
    return ok;
}

// Draws what is already in draw_, so build_set must have run for this stage. Returns null when
// there is no usable buffer.
std::shared_ptr<engine::Texture> PictureStudio::take(const engine::PictureStage& stage, SceneRenderer& renderer) {
    // The limit is half the maximum side, so a doubled picture still fits within it.
    const int w = std::clamp(stage.width, 8, kStudioMaxSide / 2);
    const int h = std::clamp(stage.height, 8, kStudioMaxSide / 2);
    const int kStudioScale = studio_scale(w, h);
    const int bw = w * kStudioScale, bh = h * kStudioScale;
    if (!target(bw, bh)) return nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    renderer.draw(draw_, Viewport{0, 0, bw, bh});
    std::vector<std::uint8_t> big(std::size_t(bw) * std::size_t(bh) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Must come before the framebuffer is unbound, as it reads from the bound one.
    glReadPixels(0, 0, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, big.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // Halve it (a box of four), rows from the top, alpha-weighted so clear edges stay clean.
    std::vector<std::uint8_t> px(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < kStudioScale; ++dy)
                for (int dx = 0; dx < kStudioScale; ++dx) {
                    // GL rows start at the bottom, so the source is read upwards: for a doubled
                    // picture 100 high, output row 0 comes from rows 199 and 198.
                    int sy = bh - 1 - (y * kStudioScale + dy), sx = x * kStudioScale + dx;
                    const std::uint8_t* p = &big[(std::size_t(sy) * std::size_t(bw) + std::size_t(sx)) * 4];
                    float a = float(p[3]) / 255.0f;
                    for (int c = 0; c < 3; ++c) sum[c] += float(p[c]) * a;
                    sum[3] += a;
                }
            std::uint8_t* o = &px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            const float n = float(kStudioScale * kStudioScale);
            // Two opaque red pixels and two clear ones give 510 / 2 = 255 red with alpha 128, so
            // the edge fades without darkening. A wholly clear box has no weight to divide by and
            // becomes 0.
            for (int c = 0; c < 3; ++c) o[c] = std::uint8_t(std::lround(sum[3] > 0 ? sum[c] / sum[3] : 0));
            o[3] = std::uint8_t(std::lround(sum[3] / n * 255));
            if (stage.shade_bottom > 0) {
                // Darker towards the bottom edge, from 60 % of the way down.
                float t = std::clamp((float(y) / float(h) - 0.6f) / 0.4f, 0.0f, 1.0f);
                // The square makes the shade start gently: at 80 % of the way down t is 0.5, so a
                // shade_bottom of 0.4 leaves 0.9 of the colour.
                float k = 1 - stage.shade_bottom * t * t;
                for (int c = 0; c < 3; ++c) o[c] = std::uint8_t(float(o[c]) * k);
            }
            // Only the drawn coverage survives, scaled by the ink's own alpha; colour and shading
            // are replaced by the ink.
            if (stage.look == engine::PictureStage::Look::silhouette) {
                for (int c = 0; c < 3; ++c) o[c] = std::uint8_t(std::lround(std::clamp(stage.ink[c], 0.0f, 1.0f) * 255));
                o[3] = std::uint8_t(std::lround(float(o[3]) * std::clamp(stage.ink.w, 0.0f, 1.0f)));
            }
        }
    auto tex = std::make_shared<engine::Texture>();
    tex->set_pixels(w, h, std::move(px));
    return tex;
}

// eye and target are both read and written: their direction is kept, while the aim point and
// distance are worked out anew. fov is the vertical angle in degrees.
void PictureStudio::frame(const engine::GameObject& root, float fov, float aspect, engine::Vec3& eye, engine::Vec3& target) {
    // The set's models' corners in the view's axes: the camera backs off until they all fit.
    engine::Vec3 back = eye - target;
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : engine::Vec3(0, 0, -1);
    // Looking almost straight up or down, Y would be nearly parallel to the view and the cross
    // product close to zero, so Z serves as up.
    engine::Vec3 up = std::abs(back.y) > 0.99f ? engine::Vec3(0, 0, 1) : engine::Vec3(0, 1, 0);
    engine::Vec3 right = glm::normalize(glm::cross(up, back));
    up = glm::cross(back, right);
    engine::Vec3 lo(1e9f), hi(-1e9f);
    std::vector<const engine::GameObject*> all{&root};
    // The list grows while it is walked, which takes in all descendants; indexing stays valid when
    // push_back moves the storage.
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (const engine::GameObject* c : all[i]->transform().children()) all.push_back(c);
        for (const auto& component : all[i]->components()) {
            auto* r = dynamic_cast<const engine::ModelRenderer*>(component.get());
            if (!r || !r->model) continue;
            engine::Mat4 m = all[i]->transform().local_to_world() * r->placement();
            // The bits of k choose the corner: 5 is max x, min y, max z. All eight are needed
            // because rotation can make any of them the outermost.
            for (int k = 0; k < 8; ++k) {
                engine::Vec3 corner((k & 1) ? r->model->bounds_max.x : r->model->bounds_min.x,
                                    (k & 2) ? r->model->bounds_max.y : r->model->bounds_min.y,
                                    (k & 4) ? r->model->bounds_max.z : r->model->bounds_min.z);
                engine::Vec3 w(m * engine::Vec4(corner, 1));
                engine::Vec3 v(glm::dot(w, right), glm::dot(w, up), glm::dot(w, back));
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
        }
    }
    // No model was found, so the bounds are still inverted and the caller's camera stays as it
    // was.
    if (hi.x < lo.x) return;
    engine::Vec3 mid = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    const float t = std::tan(glm::radians(fov) * 0.5f);
    // The wider need of the two directions wins, plus 6 % margin; half.z is added because the near
    // side of the box must fit too. With fov 90, aspect 2 and half (4, 1, 1): max(2, 1) * 1.06 + 1
    // = 3.12.
    const float distance = std::max(half.x / (t * aspect), half.y / t) * 1.06f + half.z;
    target = right * mid.x + up * mid.y + back * mid.z;
    eye = target + back * distance;
}

int PictureStudio::shoot(engine::Runtime& rt, const std::vector<const engine::PictureStage*>& stages, SceneRenderer& renderer,
                         UiPainter& painter) {
    int made = 0;
    for (const engine::PictureStage* stage : stages) {
        if (!stage || stage->picture.empty() || !stage->set || made_.count(stage->picture)) continue;
        // Recorded before drawing, so a failed picture is not tried again and a later stage of the
        // same name is skipped.
        made_.insert(stage->picture);
        engine::GameObject* root = nullptr;
        {
            // Built inactive: nothing of it wakes, collides or is drawn by the game's camera.
            engine::Runtime::Construction scope(rt);
            root = &rt.create_object("picture_stage");
            root->set_active(false);
            stage->set.build(*root);
        }
        const float aspect = float(stage->width) / float(std::max(1, stage->height));
        // A silhouette takes its shape from alpha, so its background must be fully clear.
        engine::Vec4 background = stage->look == engine::PictureStage::Look::silhouette ? engine::Vec4(0) : stage->background;
        engine::Vec3 eye = stage->eye, target = stage->target;
        if (stage->framed) frame(*root, stage->field_of_view, aspect, eye, target);
        draw_.build_set(*root, eye, target, stage->field_of_view, aspect, background);
        // Set after build_set, so that it has the last word on the sky.
        if (stage->look == engine::PictureStage::Look::silhouette) draw_.sky = false;
        std::shared_ptr<engine::Texture> tex = take(*stage, renderer);
        // Comes before the null check, so the set is removed even when no picture was made.
        rt.destroy(*root);
        if (!tex) continue;
        for (const engine::PictureStage::Variant& v : stage->variants) {
            // Variants are copied before the stage's own tint is applied to tex below; otherwise
            // they would carry both tints.
            auto toned = std::make_shared<engine::Texture>(*tex);
            studio_tone(*toned, v.tint, v.grey);
            painter.set_rendered(v.picture, toned);
            made_.insert(v.picture);
            ++made;
        }
        if (stage->tint != engine::Vec3(1)) studio_tone(*tex, stage->tint, 0);
        painter.set_rendered(stage->picture, tex);
        ++made;
    }
    // The pictures are made: the frame buffer is not needed again until another menu asks.
    if (made > 0) release();
    return made;
}

}  // namespace present
