#pragma once
// A camera: the renderer draws the scene from the active camera tagged "MainCamera".

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 point_at(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float field_of_view = 60;  // vertical, degrees
    float near_clip = 0.3f;
    float far_clip = 1000;
    Vec4 background{0.35f, 0.55f, 0.85f, 1};
    // Seen through a telescopic sight: the picture is a circle with a reticle, black around.
    bool scope_view = false;

    // Screen pixels (origin bottom left) of the given screen size to a world ray.
    Ray screen_point_to_ray(Vec2 screen_point, Vec2 screen_size) const;
    // Uses the input's screen size.
    Ray screen_point_to_ray(Vec2 screen_point) const;
    // Viewport coordinates (0..1, origin bottom left) to a world ray.
    Ray viewport_point_to_ray(Vec2 viewport_point) const;
    // World point to screen pixels (z = distance in front of the camera; negative when behind).
    Vec3 world_to_screen_point(Vec3 world, Vec2 screen_size) const;

    Mat4 view_matrix() const;
    Mat4 projection_matrix(float aspect) const;

    // The camera component of the main camera object, if any.
    static Camera* main();
};

}  // namespace engine
