#pragma once
#include <glm/glm.hpp>

namespace engine {

// The one light of the world: a fixed sun plus ambient light; faces are shaded flat.
struct Lighting {
    // The direction the sunlight travels (it need not be unit length).
    glm::vec3 sunDirection{0.35f, -1.0f, 0.55f};
    float sunIntensity = 0.55f;
    float ambient = 0.5f;

    // The settings every camera uses; content may change them.
    static Lighting& current();
};

}  // namespace engine
