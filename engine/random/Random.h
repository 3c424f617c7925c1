#pragma once

#include <cstdint>

namespace engine {

// Seedable random numbers (xoshiro128**), the same sequence on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextU32();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float Value();

private:
    std::uint32_t s_[4];
};

}  // namespace engine
