#pragma once
// One seedable generator per run, so a scenario replays exactly. The distributions are our
// own (not the standard library's, whose results differ between library versions).

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }
    // Uniform integer in [min, max_exclusive); returns min when the range is empty.
    int range(int min, int max_exclusive);
    // Uniform float in [min, max] (both ends can occur).
    float range(float min, float max);
    // Uniform float in [0, 1].
    float value();
    std::uint64_t next_u64();

private:
    std::uint64_t state_[4]{};
    std::uint64_t seed_ = 1;
};

}  // namespace engine
