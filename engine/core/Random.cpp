/*
 * Draws all numbers from one shared generator, which repeats the same sequence each run until
 * reseeded.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Generator() {
    static std::mt19937 gen{12345u};
    return gen;
}

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
    return dist(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Inclusive of both ends: draw on a grid that reaches max exactly.
    std::uniform_int_distribution<uint32_t> dist(0, 1u << 24);
    // A float holds every integer up to 2^24 exactly.
    float t = static_cast<float>(dist(Generator())) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
