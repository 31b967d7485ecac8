#pragma once
// A simple shape drawn by the renderer: box, sphere, capsule, cylinder or plane, in one colour.
// Objects are built of several such parts (a soldier: body, head, gun).

#include <string>
#include <unordered_map>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {

enum class MeshShape { box, sphere, capsule, cylinder, plane };

// Named colour properties of a surface ("_Color", "_TintColor", ...). A "_TintColor" is laid
// over the surface's colour by its opacity (a scorch that darkens, a part that flushes).
class Material {
public:
    Vec4 color{1, 1, 1, 1};
    bool has_color(const std::string& name) const { return name == "_Color" || colors_.count(name) != 0; }
    Vec4 get_color(const std::string& name) const;
    void set_color(const std::string& name, Vec4 value);
    // The colour drawn: `color` with the tint laid over it (the tint's opacity keeps `color`'s).
    Vec4 shown_color() const;

private:
    std::unordered_map<std::string, Vec4> colors_;
};

class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::box;
    Material material;
    // The part's placement inside its object (applied before the object's transform).
    Vec3 offset{0};
    Vec3 size{1};
    // Drawn unlit and without fog (muzzle flashes, tracers, explosions).
    bool emissive = false;
    // A plain stand-in for an effect the window makes of particles at high quality (the
    // framework's muzzle flash, tracer and fire ball): drawn at low quality only.
    bool plain_effect = false;
};

}  // namespace engine
