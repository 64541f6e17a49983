/*
 * Builds a marker in three steps: compute the outline points around a centre using the parent's
 * facing, turn them into a triangle fan on a new object, then hang that object under the parent.
 * The point functions are pure, while CreateMesh also stores its mesh, renderer and material in
 * the class's static fields, so a second marker replaces what the first left there. A null parent
 * is allowed: the shape then faces +Z and stays unparented.
 */
#include "game/ui/effects/DrawShape.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace grove {
namespace {

// The static local makes the hook register once, on the first CreateMesh, however many markers
// follow. A reset then drops the last marker's parts, which would otherwise outlive it in the
// static fields.
void RegisterReset() {
    static const bool registered = [] {
        engine::Statics::OnReset([] {
            DrawShape::mf.reset();
            DrawShape::mr.Reset();
            DrawShape::shader.reset();
        });
        return true;
    }();
    (void)registered;
}

// Rotates about the world Y axis, so a tilted parent's forward keeps its slope and sweeps a cone
// instead of a flat disc.
glm::vec3 Turned(const engine::Transform* parent, float degrees) {
    glm::vec3 forward = parent ? parent->forward() : glm::vec3(0, 0, 1);
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * forward;
}

engine::GameObject* Place(engine::GameObject* marker, engine::Transform* parent) {
    if (marker && parent) marker->transform()->SetParent(parent, true);
    return marker;
}

}  // namespace

std::vector<glm::vec3> DrawShape::CircleVertices(const engine::Transform* parent, glm::vec3 center,
                                                 float radius) {
    std::vector<glm::vec3> v;
    // 100 steps of 3.6 degrees make 360, so the last point is at 356.4 and the first isn't
    // repeated. There is no centre point: the fan pivots on the first rim point.
    for (int i = 0; i < 100; ++i) v.push_back(center + Turned(parent, static_cast<float>(i) * 3.6f) * radius);
    return v;
}

std::vector<glm::vec3> DrawShape::SectorVertices(const engine::Transform* parent, glm::vec3 center,
                                                 float angle, float radius) {
    std::vector<glm::vec3> v{center};
    // The centre goes in first because CreateMesh pivots the fan on vertex 0. With angle 90 the
    // rays start at -45 degrees and advance by 0.9.
    for (int i = 0; i < 98; ++i)
        v.push_back(center + Turned(parent, angle / 100.0f * static_cast<float>(i) - angle / 2.0f) * radius);
    return v;
}

std::vector<glm::vec3> DrawShape::RectangleVertices(const engine::Transform* parent, glm::vec3 bottomMiddle,
                                                    float length, float width) {
    glm::vec3 forward = parent ? parent->forward() : glm::vec3(0, 0, 1);
    glm::vec3 right = parent ? parent->right() : glm::vec3(1, 0, 0);
    glm::vec3 a = bottomMiddle - right * width;
    return {a, a + forward * length, bottomMiddle + right * width + forward * length,
            bottomMiddle + right * width};
}

engine::GameObject* DrawShape::CreateMesh(const std::vector<glm::vec3>& vertices) {
    RegisterReset();
    auto mesh = std::make_shared<engine::Mesh>("DetectionArea");
    mesh->SetVertices(vertices);
    std::vector<uint32_t> triangles;
    // Writing the test as j + 2 keeps the unsigned size from wrapping below zero, so fewer than
    // three vertices give no triangles. Four vertices give (0,1,2) and (0,2,3).
    for (size_t j = 0; j + 2 < vertices.size(); ++j) {
        triangles.push_back(0);
        triangles.push_back(static_cast<uint32_t>(j + 1));
        triangles.push_back(static_cast<uint32_t>(j + 2));
    }
    mesh->SetTriangles(std::move(triangles));
    engine::GameObject* go = engine::GameObject::Create("DetectionArea");
    go->transform()->SetPosition({0, 0.1f, 0});
    shader = engine::Material::Create(engine::Color(1, 0, 0, 1), "DetectionArea");
    // Seen from above whichever way the fan winds.
    shader->doubleSided = true;
    mr = go->AddComponent<engine::MeshRenderer>(mesh, shader);
    mf = mesh;
    return go;
}

engine::GameObject* DrawShape::DrawCircleArea(engine::Transform* parent, glm::vec3 center, float radius) {
    return Place(CreateMesh(CircleVertices(parent, center, radius)), parent);
}

engine::GameObject* DrawShape::DrawSectorArea(engine::Transform* parent, glm::vec3 center, float angle,
                                              float radius) {
    return Place(CreateMesh(SectorVertices(parent, center, angle, radius)), parent);
}

engine::GameObject* DrawShape::DrawRectangleArea(engine::Transform* parent, glm::vec3 bottomMiddle,
                                                 float length, float width) {
    return Place(CreateMesh(RectangleVertices(parent, bottomMiddle, length, width)), parent);
}

}  // namespace grove
