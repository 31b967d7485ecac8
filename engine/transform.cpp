/*
 * Computes placement from local values: nothing in world space is cached, so each world getter
 * walks up the parent chain and each world setter converts back into the parent's space. Setters
 * end in changed(), which tells physics about the move when a collider or body sits at or below
 * the object. set_parent() keeps both ends of the hierarchy link and the physics counts of the
 * ancestors in step. The free functions supply the rotation and movement arithmetic.
 */
#include "engine/transform.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/game_object.hpp"
#include "engine/physics/physics.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;

float wrap_degrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 rounds to exactly 360 in single precision; this brings it
    // back to 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Quat euler(Vec3 degrees) {
    Quat qx = glm::angleAxis(degrees.x * kDeg, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(degrees.y * kDeg, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(degrees.z * kDeg, Vec3(0, 0, 1));
    // The rightmost factor acts first on a vector, which gives the order Z, X, Y.
    return glm::normalize(qy * qx * qz);
}

Quat euler(float x, float y, float z) { return euler(Vec3(x, y, z)); }

Vec3 euler_angles_of(Quat q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row]. The rotation is Ry * Rx * Rz.
    float m12 = m[2][1], m10 = m[0][1], m11 = m[1][1], m02 = m[2][0], m22 = m[2][2], m20 = m[0][2], m00 = m[0][0];
    float x, y, z;
    // In this rotation order m12 is -sin(x). Near x = 90 or -90 degrees the Y and Z turns share
    // one axis and can't be told apart, so the other branch sets z to 0 and puts the whole turn in
    // y: (90, 30, 10) reads back as (90, 20, 0).
    if (std::abs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        x = m12 < 0 ? 3.14159265f / 2 : -3.14159265f / 2;
        y = std::atan2(-m20, m00);
        z = 0;
    }
    return {wrap_degrees(x / kDeg), wrap_degrees(y / kDeg), wrap_degrees(z / kDeg)};
}

Quat look_rotation(Vec3 direction, Vec3 up) {
    float len = glm::length(direction);
    if (len < 1e-9f) return Quat(1, 0, 0, 0);
    Vec3 f = direction / len;
    Vec3 r = glm::cross(up, f);
    // With up parallel to the direction the cross product vanishes, so another axis stands in. The
    // 0.9 test picks one that isn't nearly parallel to f: looking straight up uses X.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quat slerp(Quat a, Quat b, float t) { return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

Vec3 move_towards(Vec3 current, Vec3 target, float max_delta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    // Returning the target itself avoids rounding drift, and the tiny-distance test avoids
    // dividing by zero. With a step of 3, going from 0 to 10 gives 3, and from 9 gives 10.
    if (dist <= max_delta || dist < 1e-12f) return target;
    return current + d / dist * max_delta;
}

// Scale applies first, then rotation, then translation: unrotated at x = 5 with scale 2, local x =
// 1 lands at 7.
Mat4 Transform::local_matrix() const {
    Mat4 m = glm::translate(Mat4(1), placed_position()) * glm::mat4_cast(local_rotation_);
    return glm::scale(m, local_scale_);
}

Mat4 Transform::local_to_world() const {
    Mat4 m = local_matrix();
    // Each ancestor multiplies from the left, so a point passes through the nearest parent first
    // and the root last.
    for (GameObject* p = parent_; p; p = p->transform().parent_) m = p->transform().local_matrix() * m;
    return m;
}

Mat4 Transform::world_to_local() const { return glm::inverse(local_to_world()); }

Vec3 Transform::position() const {
    if (!parent_) return placed_position();
    return Vec3(parent_->transform().local_to_world() * Vec4(placed_position(), 1));
}

void Transform::set_position(Vec3 world) {
    if (!parent_) local_position_ = world;
    else local_position_ = Vec3(parent_->transform().world_to_local() * Vec4(world, 1));
    // placed_position() adds the anchor shift back, so it is taken out here for position() to
    // return the given point.
    local_position_ -= Vec3(anchor_shift_, 0);
    changed();
}

Quat Transform::rotation() const {
    Quat q = local_rotation_;
    for (GameObject* p = parent_; p; p = p->transform().parent_) q = p->transform().local_rotation_ * q;
    return q;
}

void Transform::set_rotation(Quat world) {
    if (!parent_) {
        set_local_rotation(world);
        return;
    }
    // Solves parent * local = world for the local rotation.
    set_local_rotation(glm::inverse(parent_->transform().rotation()) * world);
}

Vec3 Transform::lossy_scale() const {
    Vec3 s = local_scale_;
    for (GameObject* p = parent_; p; p = p->transform().parent_) s *= p->transform().local_scale_;
    return s;
}

Vec3 Transform::transform_point(Vec3 local) const { return Vec3(local_to_world() * Vec4(local, 1)); }
Vec3 Transform::inverse_transform_point(Vec3 world) const { return Vec3(world_to_local() * Vec4(world, 1)); }

void Transform::translate(Vec3 delta, Space space) {
    // Only the rotation is applied, so a self-space delta keeps its length whatever the object's
    // scale.
    if (space == Space::self) delta = rotation() * delta;
    set_position(position() + delta);
}

void Transform::rotate(Vec3 degrees, Space space) {
    Quat q = euler(degrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::self) set_local_rotation(local_rotation_ * q);
    else set_rotation(q * rotation());
}

void Transform::rotate_around_axis(Vec3 axis, float degrees, Space space) {
    Quat q = glm::angleAxis(degrees * kDeg, glm::normalize(axis));
    if (space == Space::self) set_local_rotation(local_rotation_ * q);
    else set_rotation(q * rotation());
}

void Transform::look_at(Vec3 world_target, Vec3 world_up) {
    Vec3 d = world_target - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(d) < 1e-9f) return;
    set_rotation(look_rotation(d, world_up));
}

void Transform::set_parent(GameObject* new_parent, bool keep_world) {
    if (new_parent == parent_) return;
    // An object cannot become the child of its own descendant.
    for (GameObject* p = new_parent; p; p = p->transform().parent_)
        if (p == owner_) return;
    // Read before the parent changes, since these values come from the old chain.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossy_scale();
    if (parent_) std::erase(parent_->transform().children_, owner_);
    // The colliders below this object now count towards the new ancestors.
    for (GameObject* p = parent_; p && physics_refs_; p = p->transform().parent_) p->transform().physics_refs_ -= physics_refs_;
    parent_ = new_parent;
    if (parent_) parent_->transform().children_.push_back(owner_);
    for (GameObject* p = parent_; p && physics_refs_; p = p->transform().parent_) p->transform().physics_refs_ += physics_refs_;
    // An interface element is placed from its new parent's edges.
    if (auto* rect = owner_->get<RectTransform>()) rect->relayout();
    // The relayout comes first because set_position() subtracts the anchor shift, which depends on
    // the parent. Without keep_world the local values stay and the object moves with its new
    // parent.
    if (keep_world) {
        set_position(wp);
        set_rotation(wr);
        Vec3 ps = parent_ ? parent_->transform().lossy_scale() : Vec3(1);
        // Divides out the parent's scale: world scale 6 under a parent of scale 2 gives local 3.
        // On an axis where the parent's scale is 0, the old world scale is used as the local one.
        local_scale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // The scale was written directly, and without keep_world no setter has run, so physics is told
    // here.
    changed();
    owner_->runtime().reparented(*owner_);
}

void Transform::report_change() { owner_->runtime().physics().transform_moved(*owner_); }

GameObject& Transform::root() const {
    GameObject* o = owner_;
    while (o->transform().parent_) o = o->transform().parent_;
    return *o;
}

bool Transform::is_child_of(const GameObject& ancestor) const {
    // Starts at the object itself, so an object counts as its own child.
    for (GameObject* p = owner_; p; p = p->transform().parent_)
        if (p == &ancestor) return true;
    return false;
}

// Resolves one name at a time, each below the object found for the previous one. "Panel/Title"
// takes the first Panel and looks for Title under it; if that fails, no other Panel is tried.
GameObject* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        GameObject* found = nullptr;
        for (GameObject* c : at->children_)
            if (!c->pending_destroy() && c->name() == name) {
                found = c;
                break;
            }
        if (!found) {  // then deeper, breadth first
            // The direct children have already been tested, so they only seed the queue and the
            // names compared start with the grandchildren. Objects awaiting destruction can't
            // match, but their children are still searched.
            std::deque<GameObject*> queue(at->children_.begin(), at->children_.end());
            while (!queue.empty() && !found) {
                GameObject* c = queue.front();
                queue.pop_front();
                for (GameObject* g : c->transform().children_) {
                    if (!g->pending_destroy() && g->name() == name) {
                        found = g;
                        break;
                    }
                    queue.push_back(g);
                }
            }
        }
        if (!found) return nullptr;
        at = &found->transform();
    }
    // An empty path never leaves this transform and gives nullptr rather than the object itself.
    return at == this ? nullptr : &at->game_object();
}

int Transform::sibling_index() const {
    if (!parent_) return 0;
    auto& s = parent_->transform().children_;
    return int(std::find(s.begin(), s.end(), owner_) - s.begin());
}

}  // namespace engine
