/*
 * Turns one 64-bit seed into four state words and draws repeatable numbers from them, with the int
 * and float helpers built on next_u64(). Each draw advances the shared state, so the order of
 * calls matters as much as the seed.
 */
#include "engine/random.hpp"

namespace engine {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    for (auto& s : state_) s = splitmix(x);
}

// xoshiro256**
std::uint64_t Random::next_u64() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    std::uint64_t span = std::uint64_t(std::int64_t(max_exclusive) - std::int64_t(min));
    // Rejection keeps the draw exactly uniform.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = next_u64();
    while (r >= limit);
    return int(std::int64_t(min) + std::int64_t(r % span));
}

// Keeps 24 bits, which a float holds exactly; both 0 and 1 can come out.
float Random::value() { return float(next_u64() >> 40) / float((1ull << 24) - 1); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
