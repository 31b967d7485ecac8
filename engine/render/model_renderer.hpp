#pragma once
// Shows a model (engine/render/model.hpp) on its object. Every object showing the same model
// is drawn in one instanced call; a skinned model takes its bones' matrices from `pose`.

#include "engine/anim/pose_source.hpp"
#include "engine/component.hpp"
#include "engine/render/model.hpp"
#include "engine/transform.hpp"

namespace engine {

class ModelRenderer : public Component {
public:
    ModelPtr model;
    // Multiplies the vertex colours by the share each vertex takes (see ModelVertex).
    Vec4 tint{1, 1, 1, 1};
    // The model's placement inside its object (applied before the object's transform).
    Vec3 offset{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 size{1};
    // Drawn after the world on a depth range of its own, so it never sinks into a wall (the gun
    // in the player's hands).
    bool first_person = false;
    bool casts_shadow = true;
    // Dressing that only adds to the look (trees and rocks outside the play area): left out at
    // low quality.
    bool detail = false;
    // Bone matrices of a skinned model; empty or gone: the model's rest pose.
    Ref<PoseSource> pose;

    Mat4 placement() const;
};

}  // namespace engine
