/*
 * Eases a float or a vector towards a target over successive calls, with the caller keeping the
 * velocity between them.
 */
#pragma once
#include <algorithm>
#include <glm/glm.hpp>
#include <limits>

namespace engine {

// A critically damped spring towards `target` that reaches it in about `smoothTime` seconds;
// `velocity` carries the motion between calls. Never overshoots.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = std::numeric_limits<float>::infinity()) {
    // The floor keeps omega finite, and keeps an infinite maxSpeed times smoothTime from becoming
    // NaN.
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float goal = target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // A step that would pass the goal lands on it, and since out then equals goal the velocity
    // becomes zero.
    if ((goal - current > 0.0f) == (out > goal)) {
        out = goal;
        velocity = (out - goal) / deltaTime;
    }
    return out;
}

inline glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                            float smoothTime, float deltaTime) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime);
    return out;
}

}  // namespace engine
