// The things on the map: the map itself (in both objPath folders), the pooled tree and the two
// drops.
#include <optional>

#include "content/models/ModelBuilder.h"
#include "content/models/WorldModels.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/WorldLayers.h"
#include "engine/fx/ParticleRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "game/rules/DataManager.h"
#include "game/world/Branch.h"
#include "game/world/Drawing.h"
#include "game/world/GameMap.h"
#include "game/world/Tree.h"

namespace grove::content {
namespace {

using engine::Color;
using P = ModelBuilder;

struct Ground {
    Color grass, stripe, outside, hedge, soil;
};
// The meadow of the first folder and the late-summer field of the second.
const Ground kGrounds[2] = {
    {Color::FromBytes(122, 182, 84), Color::FromBytes(134, 192, 92), Color::FromBytes(92, 146, 78),
     Color::FromBytes(58, 118, 62), Color::FromBytes(140, 104, 70)},
    {Color::FromBytes(170, 182, 86), Color::FromBytes(182, 190, 96), Color::FromBytes(150, 132, 80),
     Color::FromBytes(96, 120, 60), Color::FromBytes(150, 110, 72)},
};

// Flat faces on the ground, looking up, each with its own colour.
struct GroundFaces {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    std::vector<Color> colors;

    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color color) {
        for (const glm::vec3& v : {a, b, c}) {
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back(v);
        }
        colors.push_back(color);
    }
    // Seen from above, clockwise: the faces look up.
    void Quad(float x0, float z0, float x1, float z1, Color first, std::optional<Color> second = {}) {
        Triangle({x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, first);
        Triangle({x0, 0, z1}, {x1, 0, z0}, {x0, 0, z0}, second.value_or(first));
    }
    std::shared_ptr<engine::Mesh> Build(const char* name) {
        auto mesh = std::make_shared<engine::Mesh>(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(std::move(indices));
        mesh->SetFaceColors(std::move(colors));
        return mesh;
    }
};

// The ground of a map of size 1: ten by ten cells in mown stripes, each triangle a shade off its
// neighbour. Solid faces: the software renderer fills them several times faster than textured ones.
std::shared_ptr<engine::Mesh> GroundMesh(const Ground& g) {
    const int cells = 10;
    const float side = 10, step = side / cells, h = side / 2;
    GroundFaces faces;
    uint32_t seed = 2024;
    auto shade = [&seed](Color c) {
        seed = seed * 1664525u + 1013904223u;
        float f = 0.97f + 0.06f * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        return Color(c.r * f, c.g * f, c.b * f, 1);
    };
    for (int row = 0; row < cells; ++row)
        for (int col = 0; col < cells; ++col) {
            float x0 = -h + col * step, z0 = -h + row * step;
            Color lane = (col / 2) % 2 ? g.stripe : g.grass;
            faces.Quad(x0, z0, x0 + step, z0 + step, shade(lane), shade(lane));
        }
    return faces.Build("ground");
}

// A square frame in the ground plane between the half-sides `inner` and `outer`: the eight cells
// of a three-by-three grid round the hole, so that neighbours share whole edges (a corner of one
// in the middle of another's edge leaves a crack of background where they meet).
std::shared_ptr<engine::Mesh> FrameMesh(float inner, float outer) {
    GroundFaces faces;
    const float cuts[] = {-outer, -inner, inner, outer};
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 3; ++z)
            if (x != 1 || z != 1) faces.Quad(cuts[x], cuts[z], cuts[x + 1], cuts[z + 1], Color::White());
    return faces.Build("outside");
}

// The woods beyond the border: low-poly pines and bushes in the outside's greens, plain colours.
std::shared_ptr<engine::Mesh> WoodsMesh(const Ground& g) {
    ModelBuilder b(31);
    Color dark{g.outside.r * 0.62f, g.outside.g * 0.7f, g.outside.b * 0.62f, 1};
    Color mid{g.outside.r * 0.8f, g.outside.g * 0.86f, g.outside.b * 0.78f, 1};
    Color bark = Color::FromBytes(96, 72, 52);
    uint32_t seed = 77;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // Map-size units: the border lies at 5; the woods run round it from 5.35 to 7.
    for (int i = 0; i < 36; ++i) {
        float along = -6.8f + 13.6f * next(), out = 5.35f + 1.6f * next();
        int side = i % 4;
        glm::vec3 at = side == 0   ? glm::vec3(along, 0, out)
                       : side == 1 ? glm::vec3(along, 0, -out)
                       : side == 2 ? glm::vec3(out, 0, along)
                                   : glm::vec3(-out, 0, along);
        float size = 0.55f + 0.35f * next();
        if (i % 3 == 0) {
            b.Ball(at + glm::vec3(0, 0.3f * size, 0), glm::vec3(0.55f, 0.4f, 0.55f) * size,
                   P::Faceted(mid, dark));
        } else {
            b.Frustum(at, {0, 1, 0}, 0.3f * size, 0.08f * size, 0.06f * size, 4, P::Solid(bark), 0, false);
            b.Frustum(at + glm::vec3(0, 0.25f * size, 0), {0, 1, 0}, 1.5f * size, 0.55f * size, 0, 6,
                      P::Faceted(dark, mid), 60 * next());
        }
    }
    return b.BuildColored();
}

engine::GameObject* Child(const char* name, engine::Transform* parent, glm::vec3 position = glm::vec3(0.0f)) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    return go;
}

// A border piece: a hedge on a strip of soil, 10 long along its local x (the side of a map of
// size 1), a little longer so that the corners close. It is built of short blocks, so that the
// painter's order puts each block rightly before or behind a character standing by it.
std::shared_ptr<engine::Mesh> HedgeMesh(const Ground& g) {
    ModelBuilder b(99);
    Color dark{g.hedge.r * 0.8f, g.hedge.g * 0.8f, g.hedge.b * 0.8f, 1};
    const int blocks = 8;
    const float length = 10.12f, step = length / blocks;
    for (int i = 0; i < blocks; ++i) {
        float x = -length / 2 + step * (static_cast<float>(i) + 0.5f);
        b.Box({x, 0.28f, 0}, {step, 0.56f, 0.5f}, P::Faceted(g.hedge, dark));
        b.Box({x, 0.6f, 0}, {step, 0.12f, 0.36f}, P::Faceted(dark, g.hedge));
    }
    return b.BuildColored();
}

void BuildGameMap(engine::GameObject& root, int variant) {
    const Ground& g = kGrounds[variant];
    auto* map = root.AddComponent<GameMap>();

    engine::GameObject* ground = Child("Map", root.transform());
    engine::GameObject* grass = Child("Ground", ground->transform());
    // The land around the map: a wide frame that grows with the ground, so that nothing is
    // painted twice.
    auto* outside =
        Child("Outside", ground->transform())
            ->AddComponent<engine::MeshRenderer>(FrameMesh(5, 40), engine::Material::Create(g.outside));
    outside->SetSortingOrder(engine::Drawable::kGroundOrder);
    Child("Woods", ground->transform())->AddComponent<engine::MeshRenderer>()->SetMesh(WoodsMesh(g));
    auto* grassRenderer = grass->AddComponent<engine::MeshRenderer>(
        GroundMesh(g), engine::Material::Create(Color::White(), "grass"));
    grassRenderer->SetSortingOrder(engine::Drawable::kGroundOrder);
    map->tran_Map = ground->transform();
    map->meshRenderer = grassRenderer;

    engine::GameObject* size = Child("Size", root.transform());
    map->tran_Size = size->transform();
    struct Side {
        const char* marker;
        const char* art;
        glm::vec3 at;
        float yaw;
    };
    auto hedge = HedgeMesh(g);
    auto soil = engine::Material::Create(g.soil);
    for (const Side& s : {Side{"left", "Art_left", {-5, 0, 0}, 90}, Side{"right", "Art_right", {5, 0, 0}, 90},
                          Side{"up", "Art_up", {0, 0, 5}, 0}, Side{"down", "Art_down", {0, 0, -5}, 0}}) {
        Child(s.marker, size->transform(), s.at);
        engine::GameObject* art = Child(s.art, root.transform());
        art->transform()->SetLocalEulerAngles({0, s.yaw, 0});
        art->AddComponent<engine::MeshRenderer>()->SetMesh(hedge);
        engine::GameObject* strip = Child("Soil", art->transform(), {0, 0.005f, 0});
        strip->transform()->SetLocalScale({10.12f, 1, 1.1f});
        auto* stripRenderer =
            strip->AddComponent<engine::MeshRenderer>(engine::Mesh::Plane(1, Color::White()), soil);
        stripRenderer->SetSortingOrder(engine::Drawable::kGroundOrder + 1);
    }

    engine::GameObject* burst = Child("LevelUp", root.transform(), {0, 0.2f, 0});
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    burst->AddComponent<engine::ParticleRenderer>();
    particles->main.loop = false;
    particles->main.playOnAwake = false;
    particles->main.duration = 0.6f;
    particles->main.startLifetime = {0.6f, 1.0f};
    particles->main.startSpeed = {3, 6};
    particles->main.startSize = {0.2f, 0.4f};
    particles->main.startColor = {1.0f, 0.86f, 0.3f, 1.0f};
    particles->main.gravityModifier = 0.6f;
    particles->lifetime.colorOverLifetime = true;
    particles->lifetime.colorFrom = {1, 1, 1, 1};
    particles->lifetime.colorTo = {1, 1, 1, 0};
    particles->emission.rateOverTime = 0;
    particles->emission.bursts = {{0, 60}};
    particles->shape.shape = engine::ParticleShape::Hemisphere;
    particles->shape.radius = 2;
    map->ps_levelUp = particles;
    map->DoLoad();
}

void BuildTree(engine::GameObject& root) {
    root.SetLayer(kTreeLayer);
    auto* tree = root.AddComponent<Tree>();
    root.AddComponent<engine::Rigidbody>()->SetKinematic(true);
    auto* trunk = root.AddComponent<engine::SphereCollider>();
    trunk->SetTrigger(true);
    trunk->SetRadius(0.45f);
    engine::GameObject* model = Child("Model", root.transform());
    tree->tran_model = model->transform();
    tree->meshRenderer = model->AddComponent<engine::MeshRenderer>();
    auto* shadow = Child("Shadow", root.transform())->AddComponent<engine::GroundDecal>();
    shadow->radius = 1.15f;
    shadow->color = Color(0.05f, 0.12f, 0.05f, 0.32f);
    tree->DoLoad();
}

// A drop: its icon floating over a small shadow; `ring` marks blueprints.
void BuildDrop(engine::GameObject& root, DropItem& drop, engine::SpriteRenderer*& icon, bool ring) {
    root.SetLayer(kDropLayer);
    root.AddComponent<engine::Rigidbody>()->SetKinematic(true);
    auto* body = root.AddComponent<engine::SphereCollider>();
    body->SetTrigger(true);
    body->SetRadius(0.3f);
    icon = Child("Icon", root.transform(), {0, 0.55f, 0})->AddComponent<engine::SpriteRenderer>();
    icon->size = ring ? glm::vec2(1.1f, 1.1f) : glm::vec2(0.95f, 0.95f);
    auto* shadow = Child("Shadow", root.transform())->AddComponent<engine::GroundDecal>();
    shadow->radius = 0.36f;
    shadow->color = Color(0.05f, 0.1f, 0.05f, 0.35f);
    if (ring) {
        auto* glow = Child("Ring", root.transform())->AddComponent<engine::GroundDecal>();
        glow->shape = engine::GroundDecal::Shape::Ring;
        glow->radius = 0.6f;
        glow->thickness = 0.25f;
        glow->color = Color(0.35f, 0.7f, 1.0f, 0.8f);
    }
    // A short hop, then a glide that starts slow and speeds up past a walking character.
    drop.jumpPower = 1.5f;
    drop.numJumps = 1;
    drop.duration = 0.55f;
    drop.animCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    drop._curve = engine::AnimationCurve::Polyline({{0, 0.4f}, {0.6f, 1}, {1, 1}});
    drop.b_Speed = 11;
    drop.b_CurrentSpeed = 2.5f;
    drop.DoLoad();
}

}  // namespace

void RegisterWorldPrefabs() {
    RegisterTreeModels();
    // The two passes an outlined object gets.
    for (auto [path, pass] : {std::pair{"Materials/OutlineMask", engine::Material::Pass::OutlineMask},
                              std::pair{"Materials/OutlineFill", engine::Material::Pass::OutlineFill}}) {
        auto material = engine::Material::Create(Color::White(), std::string(path).substr(10));
        material->pass = pass;
        engine::Resources::Register<engine::Material>(path, material);
    }
    for (int variant = 0; variant < 2; ++variant) {
        std::string folder(EnumName(static_cast<ObjPath>(variant)));
        engine::Resources::RegisterPrefab(
            "Entities/Prefabs/" + folder + "/GameMap",
            [variant](engine::GameObject& root) { BuildGameMap(root, variant); });
    }
    engine::Resources::RegisterPrefab("Entities/Prefabs/tree", BuildTree);
    engine::Resources::RegisterPrefab("Entities/Prefabs/branch", [](engine::GameObject& root) {
        auto* branch = root.AddComponent<Branch>();
        engine::SpriteRenderer* icon = nullptr;
        BuildDrop(root, *branch, icon, false);
        branch->sprite_Icon = icon;
    });
    engine::Resources::RegisterPrefab("Entities/Prefabs/Drawing", [](engine::GameObject& root) {
        auto* drawing = root.AddComponent<Drawing>();
        engine::SpriteRenderer* icon = nullptr;
        BuildDrop(root, *drawing, icon, true);
        drawing->sprite_Icon = icon;
    });
}

}  // namespace grove::content
