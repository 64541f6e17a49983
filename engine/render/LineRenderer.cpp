/*
 * Turns a list of points into a camera-facing ribbon by giving each segment its own quad of two
 * triangles in camera space. Width and colour are interpolated by segment number, not by length
 * along the line.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/detail/WorldPass.h"

namespace engine {

void LineRenderer::Draw(WorldPass& pass) {
    const CameraView& view = pass.view();
    size_t n = positions.size();
    if (n < 2 || !((view.cullingMask >> gameObject()->layer()) & 1)) return;
    glm::mat4 toCamera = useWorldSpace ? view.view : view.view * transform()->localToWorldMatrix();
    // A loop adds a closing segment: four points give four, and the last runs from point 3 to
    // point 4 % 4 = 0.
    size_t segments = loop ? n : n - 1;
    auto at = [&](size_t i) { return glm::vec3(toCamera * glm::vec4(positions[i % n], 1.0f)); };
    for (size_t s = 0; s < segments; ++s) {
        float t0 = static_cast<float>(s) / static_cast<float>(segments);
        float t1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        glm::vec3 a = at(s), b = at(s + 1);
        glm::vec3 dir = b - a;
        if (glm::length(dir) < 1e-6f) continue;
        // Sideways in the plane that faces the eye.
        glm::vec3 mid = (a + b) * 0.5f;
        // The eye is the origin here, so mid is the line of sight and the cross product is
        // perpendicular to both it and the segment. It vanishes when the segment points straight
        // at the eye.
        glm::vec3 side = glm::cross(dir, mid);
        if (glm::length(side) < 1e-6f) continue;
        side = glm::normalize(side);
        float w0 = (startWidth + (endWidth - startWidth) * t0) * 0.5f;
        float w1 = (startWidth + (endWidth - startWidth) * t1) * 0.5f;
        Color c0 = Color::Lerp(startColor, endColor, t0), c1 = Color::Lerp(startColor, endColor, t1);
        bool blend = c0.a < 0.999f || c1.a < 0.999f;
        WorldVertex v[4] = {{a - side * w0, c0, {0, 0}},
                            {a + side * w0, c0, {0, 0}},
                            {b + side * w1, c1, {0, 0}},
                            {b - side * w1, c1, {0, 0}}};
        pass.Add(v[0], v[1], v[2], sortingOrder(), mid.z, nullptr, blend);
        pass.Add(v[0], v[2], v[3], sortingOrder(), mid.z, nullptr, blend);
    }
}

}  // namespace engine
