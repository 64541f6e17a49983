/*
 * Keeps a row of points whose heights act as a queue: at each interval they move one place left
 * and a fresh noise sample enters on the right. Start must run first to create the points and
 * record the resting amplitude, which strengh then drifts back to. The ribbon mesh is refilled
 * each frame, whether or not the heights moved.
 */
#include "game/ui/effects/ShowLineEffect.h"

#include <algorithm>
#include <glm/gtc/noise.hpp>

#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace grove {

ShowLineEffect::ShowLineEffect(const ShowLineEffect& other)
    : CommonInheritTool(other),
      PointCount(other.PointCount),
      length(other.length),
      rate(other.rate),
      moveSpeed(other.moveSpeed),
      strengh(other.strengh),
      m_strengh(other.m_strengh),
      updateTime(other.updateTime),
      lineWidth(other.lineWidth),
      points(other.points) {}

float ShowLineEffect::Perlin(float x, float y) {
    return std::clamp(0.5f + 0.5f * glm::perlin(glm::vec2(x, y)), 0.0f, 1.0f);
}

void ShowLineEffect::SetStrengh(float s) {
    strengh = s;
    time = 0;
}

void ShowLineEffect::Start() {
    // The amplitude at this moment becomes the resting value, so a SetStrengh call before Start
    // changes it for good.
    m_strengh = strengh;
    // At least two points, or n - 1 below would be zero.
    int n = std::max(PointCount, 2);
    points.assign(static_cast<size_t>(n), glm::vec3(0));
    for (int i = 0; i < n; ++i) {
        float x = static_cast<float>(i) / static_cast<float>(n - 1);
        // Subtracting 0.5 centres the noise on zero, so heights stay within half of strengh either
        // way.
        points[static_cast<size_t>(i)] = {x, (Perlin(x * rate, 0) - 0.5f) * strengh, 0};
    }
    SendToLine();
}

void ShowLineEffect::Update() {
    Step(engine::Time::deltaTime(), engine::Time::time());
}

void ShowLineEffect::Step(float deltaTime, float elapsed) {
    m_updatetime += deltaTime;
    if (m_updatetime > updateTime && !points.empty()) {
        // Left to right matters: each point reads its neighbour before that neighbour is
        // overwritten.
        for (size_t i = 0; i + 1 < points.size(); ++i) points[i].y = points[i + 1].y;
        points.back().y = (Perlin(elapsed * rate, 0) - 0.5f) * strengh;
        m_updatetime = 0;
    }
    SendToLine();
    // Closes a share of the gap each frame. With time at 0 and a frame of 0.02 seconds the share
    // is 0.04, so 3 moves to 2.92 when the resting value is 1.
    strengh += (m_strengh - strengh) * std::clamp(time + 2 * deltaTime, 0.0f, 1.0f);
}

void ShowLineEffect::SendToLine() {
    auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer || points.size() < 2) return;
    // Created once and handed to the renderer; later calls refill the same mesh.
    if (!ribbon_) {
        ribbon_ = std::make_shared<engine::Mesh>("ShowLineEffect");
        renderer->SetMesh(ribbon_);
    }
    std::vector<glm::vec3> v;
    std::vector<uint32_t> t;
    const glm::vec3 up(0, 0.5f * lineWidth, 0);
    for (size_t i = 0; i < points.size(); ++i) {
        v.push_back(points[i] - up);
        v.push_back(points[i] + up);
        if (i == 0) continue;
        // Each point adds a lower vertex (even index) and an upper one (odd). For i = 1, a is 0
        // and the two triangles are (0,1,3) and (0,3,2).
        auto a = static_cast<uint32_t>(2 * i - 2);
        t.insert(t.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    ribbon_->SetVertices(std::move(v));
    ribbon_->SetTriangles(std::move(t));
}

}  // namespace grove
