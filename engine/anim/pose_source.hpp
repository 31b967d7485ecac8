#pragma once
// What a skinned model asks for when it is drawn: the matrix of each bone (model space, from
// the rest pose the mesh was made in to the pose now). An animator keeps its clock and weights
// in its own update and works the matrices out only here, so soldiers nobody sees cost nothing.

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {

inline constexpr int kMaxBones = 24;

class PoseSource : public Component {
public:
    // Writes up to `capacity` bone matrices; returns how many were written.
    virtual int bone_matrices(Mat4* out, int capacity) const = 0;
};

}  // namespace engine
