#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seedable uniform source of the engine.
class Random {
  public:
    static void Seed(uint32_t seed);
    // [min, max) for ints; max <= min gives min.
    static int Range(int min, int maxExclusive);
    // [min, max] for floats.
    static float Range(float min, float max);
    // [0, 1]
    static float Value();
    static std::mt19937& Generator();
};

}  // namespace engine
