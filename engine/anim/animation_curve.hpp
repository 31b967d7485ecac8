#pragma once
// A keyed curve: keys of (time, value, in tangent, out tangent), evaluated by cubic Hermite
// interpolation between neighbouring keys, with the tangents as slopes (value per unit of
// time). Before the first key the curve holds the first value, after the last key the last.
// An infinite tangent holds the value of the key before it up to the next key (a step).
//
//   auto c = engine::AnimationCurve::ease_in_out(0, 0, 1, 1);
//   float f = c.evaluate(0.25f);   // 0.15625

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float in_tangent = 0;
    float out_tangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Inserts in time order; a key at the time of an existing one replaces it. Returns its index.
    std::size_t add_key(Keyframe key);
    std::size_t add_key(float time, float value) { return add_key({time, value, 0, 0}); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t length() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }

    // 0 for a curve without keys.
    float evaluate(float time) const;

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: a smooth S from (t0, v0) to (t1, v1).
    static AnimationCurve ease_in_out(float t0, float v0, float t1, float v1);
    // Holds `value` from t0 to t1.
    static AnimationCurve constant(float t0, float t1, float value);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
