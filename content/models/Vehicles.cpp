// The order vehicles: one low-poly model per vehicle row, built from boxes, facing +x (the way
// they drive off). Every model is about three units long so one stage framing fits them all.
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/models/Models.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"

namespace grove::content {
namespace {

using engine::Color;

// One coloured piece of a vehicle before merging. Box entries leave the last field out and get
// false; for a wheel, size.y is not read.
struct Part {
    glm::vec3 size;  // a box; for a wheel x is the radius and z the width
    // The centre of the part, with y counted from the ground.
    glm::vec3 position;
    Color color;
    bool wheel = false;
};

const Color kTyre = Color::FromBytes(40, 40, 46);
const Color kHub = Color::FromBytes(190, 190, 200);
const Color kGlass = Color::FromBytes(150, 205, 235);
const Color kSeat = Color::FromBytes(70, 50, 40);

// A wheel across the z axis at (x, y = radius, z): a tyre and a hub.
void Wheel(std::vector<Part>& parts, float x, float z, float radius, float width) {
    parts.push_back({{radius, 0, width}, {x, radius, z}, kTyre, true});
    // The hub is 15 percent wider than the tyre and so stands out on both sides; at equal width
    // the end faces would share a plane and flicker.
    parts.push_back({{radius * 0.5f, 0, width * 1.15f}, {x, radius, z}, kHub, true});
}

// An eight-sided prism along z, faces wound the way the renderer takes as front (clockwise seen
// from outside, so the cross product of the first two edges points out).
std::shared_ptr<engine::Mesh> Prism(float radius, float width, Color color) {
    constexpr int kSides = 8;
    // Vertices 0 to 7 form the back ring, 8 to 15 the front ring, and 16 and 17 are the centres of
    // the two ends. The index sums below depend on this order.
    std::vector<glm::vec3> v;
    for (float z : {-0.5f * width, 0.5f * width})
        for (int i = 0; i < kSides; ++i) {
            // Starting at 22.5 degrees puts a flat side at the bottom instead of a corner.
            float a = glm::radians(22.5f + 45.0f * static_cast<float>(i));
            v.push_back({radius * std::cos(a), radius * std::sin(a), z});
        }
    v.push_back({0, 0, -0.5f * width});
    v.push_back({0, 0, 0.5f * width});
    std::vector<uint32_t> t;
    auto add = [&](uint32_t a, uint32_t b, uint32_t c, glm::vec3 out) {
        glm::vec3 n = glm::cross(v[b] - v[a], v[c] - v[a]);
        // Callers may pass the corners in either order: when the normal faces against out, two of
        // them are swapped. Only the sign of the dot product counts, so out need not have unit
        // length.
        if (glm::dot(n, out) < 0) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    };
    const uint32_t back = 2 * kSides, front = back + 1;
    for (uint32_t i = 0; i < kSides; ++i) {
        uint32_t j = (i + 1) % kSides;
        // The sum of two neighbouring corners points through the middle of their side; clearing z
        // leaves a purely outward direction.
        glm::vec3 side = v[i] + v[j];
        side.z = 0;
        add(i, j, j + kSides, side);
        add(i, j + kSides, i + kSides, side);
        add(back, i, j, {0, 0, -1});
        add(front, i + kSides, j + kSides, {0, 0, 1});
    }
    auto mesh = std::make_shared<engine::Mesh>("Wheel");
    mesh->SetVertices(std::move(v));
    // One colour per triangle: 8 sides with 4 triangles each make 32. The count has to be read
    // before the next statement moves t away.
    mesh->SetFaceColors(std::vector<Color>(t.size() / 3, color));
    mesh->SetTriangles(std::move(t));
    return mesh;
}

std::vector<Part> Bike(Color frame, bool cargo) {
    std::vector<Part> p;
    Wheel(p, -1.0f, 0, 0.55f, 0.16f);
    Wheel(p, 1.0f, 0, 0.55f, 0.16f);
    p.push_back({{2.0f, 0.14f, 0.14f}, {0, 0.95f, 0}, frame});
    p.push_back({{0.14f, 0.75f, 0.14f}, {-0.35f, 0.85f, 0}, frame});
    p.push_back({{0.12f, 0.9f, 0.12f}, {0.95f, 1.1f, 0}, frame});
    p.push_back({{0.1f, 0.1f, 0.8f}, {0.95f, 1.55f, 0}, kTyre});
    p.push_back({{0.45f, 0.12f, 0.3f}, {-0.35f, 1.3f, 0}, kSeat});
    if (cargo) {
        p.push_back({{0.9f, 0.6f, 0.8f}, {1.45f, 1.0f, 0}, Color::FromBytes(196, 150, 90)});
        // The lid spans 1.28 to 1.36 and the box ends at 1.3, so the lid sinks in a little and
        // overhangs by 0.025 on each edge.
        p.push_back({{0.95f, 0.08f, 0.85f}, {1.45f, 1.32f, 0}, Color::FromBytes(150, 110, 60)});
    }
    return p;
}

std::vector<Part> Tricycle(Color frame) {
    std::vector<Part> p;
    Wheel(p, 1.1f, 0, 0.5f, 0.16f);
    Wheel(p, -0.9f, -0.55f, 0.45f, 0.16f);
    Wheel(p, -0.9f, 0.55f, 0.45f, 0.16f);
    p.push_back({{1.4f, 0.55f, 1.3f}, {-0.8f, 0.85f, 0}, frame});
    p.push_back({{1.9f, 0.14f, 0.14f}, {0.2f, 0.95f, 0}, frame});
    p.push_back({{0.12f, 0.9f, 0.12f}, {1.05f, 1.1f, 0}, frame});
    p.push_back({{0.1f, 0.1f, 0.8f}, {1.05f, 1.55f, 0}, kTyre});
    p.push_back({{0.45f, 0.12f, 0.3f}, {0.2f, 1.25f, 0}, kSeat});
    return p;
}

// A road vehicle: body, cabin with windows, four wheels.
std::vector<Part> Car(Color body, float length, float bodyHeight, float cabinLength, float cabinOffset,
                      float cabinHeight) {
    std::vector<Part> p;
    float half = length * 0.5f;
    Wheel(p, half * 0.62f, -0.62f, 0.36f, 0.24f);
    Wheel(p, half * 0.62f, 0.62f, 0.36f, 0.24f);
    Wheel(p, -half * 0.62f, -0.62f, 0.36f, 0.24f);
    Wheel(p, -half * 0.62f, 0.62f, 0.36f, 0.24f);
    p.push_back({{length, bodyHeight, 1.3f}, {0, 0.35f + bodyHeight * 0.5f, 0}, body});
    // The body's underside is 0.35 above the ground and the cabin stands on its top. For the van
    // the centre is 0.35 + 0.9 + 0.25 = 1.5.
    float cabinY = 0.35f + bodyHeight + cabinHeight * 0.5f;
    p.push_back({{cabinLength, cabinHeight, 1.2f}, {cabinOffset, cabinY, 0}, body});
    // The glass is 0.04 wider than the cabin but shorter in length and height, so it shows as a
    // window strip on the two sides and stays hidden at the ends.
    p.push_back({{cabinLength * 0.9f, cabinHeight * 0.7f, 1.24f}, {cabinOffset, cabinY + 0.02f, 0}, kGlass});
    p.push_back(
        {{0.06f, 0.14f, 1.0f}, {half, 0.55f + bodyHeight * 0.3f, 0}, Color::FromBytes(250, 235, 160)});
    return p;
}

std::vector<Part> Truck(Color cab, Color box, float length) {
    std::vector<Part> p;
    float half = length * 0.5f;
    for (float x : {half * 0.7f, -half * 0.25f, -half * 0.7f}) {
        Wheel(p, x, -0.66f, 0.4f, 0.26f);
        Wheel(p, x, 0.66f, 0.4f, 0.26f);
    }
    p.push_back({{length, 0.25f, 1.3f}, {0, 0.55f, 0}, Color::FromBytes(60, 60, 66)});
    p.push_back({{0.95f, 1.2f, 1.35f}, {half - 0.5f, 1.25f, 0}, cab});
    // The pane's front lies at half + 0.03 and the cab's at half - 0.025, so the windscreen stands
    // out from the cab.
    p.push_back({{0.1f, 0.5f, 1.2f}, {half - 0.02f, 1.45f, 0}, kGlass});
    // The length and the centre belong together: for any truck length the load ends 0.005 before
    // the chassis does and leaves 0.07 to the cab. At 3.4 it runs from -1.695 to 0.655, and the
    // cab starts at 0.725.
    p.push_back({{length - 1.05f, 1.45f, 1.4f}, {-0.52f, 1.4f, 0}, box});
    return p;
}

std::vector<Part> Tractor() {
    std::vector<Part> p;
    Color green = Color::FromBytes(70, 150, 70);
    for (float z : {-0.7f, 0.7f}) {
        // Wheel sets the axle height from the radius, so large rear and small front wheels stand
        // on one ground line.
        Wheel(p, -0.8f, z, 0.72f, 0.4f);
        Wheel(p, 0.9f, z, 0.4f, 0.28f);
    }
    p.push_back({{2.2f, 0.7f, 0.9f}, {0.2f, 0.95f, 0}, green});
    // The cab's underside, 1.8 - 0.5 = 1.3, meets the top of the bonnet, 0.95 + 0.35.
    p.push_back({{0.9f, 1.0f, 1.0f}, {-0.7f, 1.8f, 0}, green});
    p.push_back({{0.8f, 0.6f, 1.04f}, {-0.7f, 1.85f, 0}, kGlass});
    p.push_back({{0.14f, 0.7f, 0.14f}, {0.8f, 1.6f, 0.2f}, Color::FromBytes(60, 60, 60)});
    return p;
}

// Merges the parts into a single mesh. Parts are moved but not turned, so their sizes are given
// along the vehicle's own axes.
std::shared_ptr<engine::Mesh> Build(const std::string& name, const std::vector<Part>& parts) {
    auto mesh = std::make_shared<engine::Mesh>(name);
    for (const Part& part : parts) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), part.position);
        mesh->Append(part.wheel ? *Prism(part.size.x, part.size.z, part.color)
                                : *engine::Mesh::Box(part.size, part.color),
                     m);
    }
    return mesh;
}

}  // namespace

// This list and the table in RegisterVehicleModels are kept in step by hand: a new vehicle goes
// into both with the same spelling, or its name would have no prefab here. The static vector keeps
// the returned reference valid.
const std::vector<std::string>& VehicleModelNames() {
    static const std::vector<std::string> names = {
        "Vehicle_bike", "Vehicle_cargo_bike", "Vehicle_tricycle", "Vehicle_hatchback", "Vehicle_pickup",
        "Vehicle_van",  "Vehicle_truck",      "Vehicle_lorry",    "Vehicle_tractor"};
    return names;
}

void RegisterVehicleModels() {
    struct Model {
        const char* name;
        std::vector<Part> parts;
    };
    std::vector<Model> models = {
        {"Vehicle_bike", Bike(Color::FromBytes(220, 70, 60), false)},
        {"Vehicle_cargo_bike", Bike(Color::FromBytes(60, 130, 210), true)},
        {"Vehicle_tricycle", Tricycle(Color::FromBytes(240, 170, 40))},
        {"Vehicle_hatchback", Car(Color::FromBytes(230, 90, 80), 2.8f, 0.6f, 1.5f, -0.2f, 0.55f)},
        {"Vehicle_pickup", Car(Color::FromBytes(90, 160, 220), 3.2f, 0.55f, 1.2f, 0.4f, 0.6f)},
        {"Vehicle_van", Car(Color::FromBytes(245, 245, 240), 3.2f, 0.9f, 2.8f, -0.1f, 0.5f)},
        {"Vehicle_truck", Truck(Color::FromBytes(220, 80, 50), Color::FromBytes(240, 200, 80), 3.4f)},
        {"Vehicle_lorry", Truck(Color::FromBytes(60, 90, 160), Color::FromBytes(200, 205, 215), 3.8f)},
        {"Vehicle_tractor", Tractor()},
    };
    for (Model& model : models) {
        auto mesh = Build(model.name, model.parts);
        // The lambda holds its own shared_ptr, which keeps the mesh alive after the locals here
        // are gone and lets the instances share it. A capture by reference would dangle.
        engine::Resources::RegisterPrefab(
            std::string("Entities/Model/Finished/") + model.name, [mesh](engine::GameObject& root) {
                engine::GameObject* body = engine::GameObject::Create("Body", root.transform());
                body->AddComponent<engine::MeshRenderer>()->SetMesh(mesh);
            });
    }
}

}  // namespace grove::content
