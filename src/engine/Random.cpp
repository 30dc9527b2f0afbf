/*
 * Draws from one generator; a non-empty range advances its state, so the order of calls decides
 * what a seed yields.
 */
#include "engine/Random.hpp"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends, hence the minus one, which cannot overflow after the
    // check above.
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(_generator);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) {
        return minInclusive;
    }
    // The closed interval: draw on a 2^24 grid so that both ends can come up.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> distribution(0, kSteps);
    // Integers up to 2^24 are exact in a float, so t reaches exactly 0 and 1.
    const float t = static_cast<float>(distribution(_generator)) / static_cast<float>(kSteps);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

std::uint64_t Random::SeedFromDevice() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

} // namespace engine
