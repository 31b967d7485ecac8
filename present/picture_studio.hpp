#pragma once
// Takes the pictures the scene's PictureStages ask for (engine/render/picture_stage.hpp): builds
// each set under an inactive root, draws it with the scene renderer into a picture of its own
// (at twice its size, then halved, so edges are smooth), hands the picture and its variants to
// the interface painter under their names, and removes the set. Each name is taken once per
// window.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "present/scene_draw.hpp"

namespace engine {
class GameObject;
class Runtime;
class PictureStage;
struct Texture;
}  // namespace engine

namespace present {

class SceneRenderer;
class UiPainter;

class PictureStudio {
public:
    PictureStudio() = default;
    ~PictureStudio();
    PictureStudio(const PictureStudio&) = delete;
    PictureStudio& operator=(const PictureStudio&) = delete;

    // Photographs the stages not photographed yet; returns how many pictures were made.
    int shoot(engine::Runtime& runtime, const std::vector<const engine::PictureStage*>& stages, SceneRenderer& renderer,
              UiPainter& painter);
    bool made(const std::string& picture) const { return made_.count(picture) != 0; }

private:
    bool target(int width, int height);
    static void frame(const engine::GameObject& root, float fov, float aspect, engine::Vec3& eye, engine::Vec3& target);
    void release();
    std::shared_ptr<engine::Texture> take(const engine::PictureStage& stage, SceneRenderer& renderer);
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    std::unordered_set<std::string> made_;
    SceneDraw draw_;
};

}  // namespace present
