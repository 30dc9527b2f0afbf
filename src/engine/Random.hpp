#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The seedable random source. One instance per engine; a fixed seed makes a run repeatable.
class Random {
public:
    explicit Random(std::uint64_t seed) : _generator(seed) {}

    void Seed(std::uint64_t seed) { _generator.seed(seed); }
    // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    static std::uint64_t SeedFromDevice();

private:
    std::mt19937_64 _generator;
};

} // namespace engine
