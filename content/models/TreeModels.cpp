// The trees: ten low-poly shapes whose faces pick palette cells, and a palette material for every
// tree kind so that kinds sharing a shape still look their own.
#include <cmath>
#include <functional>
#include <string>

#include "content/models/ModelBuilder.h"
#include "content/models/WorldModels.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Resources.h"
#include "game/config/BranchTemplate.h"
#include "game/config/TempModels.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/DataManager.h"

namespace grove::content {
namespace {

using engine::Color;
using P = ModelBuilder;

// Palette cells.
enum Cell { kTrunk = 0, kTrunkDark, kLeaf, kLeafDark, kLeafLight, kAccent, kAccentDark, kPale };

// Angle 0 lies on +z and 90 on +x, so a turn around y by the same angle brings +z onto the
// returned direction; Palm relies on this. The y value is passed through, so callers that want a
// horizontal direction give 0.
glm::vec3 OnCircle(float radius, float degrees, float y) {
    float t = glm::radians(degrees);
    return {std::sin(t) * radius, y, std::cos(t) * radius};
}

// Each shape keeps to about a hundred faces: trunks are open at the bottom and under the crown,
// fruit are eight-faced gems.
void Round(ModelBuilder& b) {
    // The open trunk ends at 1.4, while the crown centred at 2.05 with a half-height of 0.95
    // reaches down to 1.1 and hides the opening. Keep that overlap when changing either.
    b.Frustum({0, 0, 0}, {0, 1, 0}, 1.4f, 0.24f, 0.15f, 5, P::Cell(kTrunk, kTrunkDark), 0, false);
    b.Ball({0, 2.05f, 0}, {1.05f, 0.95f, 1.05f}, P::Cell(kLeaf, kLeafDark), 0.14f);
    b.Ball({0.55f, 1.75f, 0.2f}, {0.62f, 0.55f, 0.62f}, P::Cell(kLeafDark, kLeaf), 0.12f);
    b.Ball({-0.2f, 2.7f, -0.1f}, {0.6f, 0.48f, 0.6f}, P::Cell(kLeafLight, kLeaf), 0.1f);
    for (int i = 0; i < 5; ++i)
        b.Gem(OnCircle(1.0f, 35.0f + i * 72.0f, 1.7f + 0.3f * (i % 3)), 0.14f, P::Cell(kAccent, kAccentDark));
}

void Tall(ModelBuilder& b) {
    b.Frustum({0, 0, 0}, {0, 1, 0}, 1.7f, 0.2f, 0.13f, 5, P::Cell(kTrunk, kTrunkDark), 0, false);
    b.Ball({0, 2.5f, 0}, {0.72f, 1.45f, 0.72f}, P::Cell(kLeaf, kLeafDark), 0.1f);
    b.Ball({0.1f, 3.75f, 0.05f}, {0.42f, 0.6f, 0.42f}, P::Cell(kLeafLight, kLeaf), 0.1f);
    for (int i = 0; i < 4; ++i)
        b.Gem(OnCircle(0.7f, 20.0f + i * 90.0f, 2.0f + 0.45f * i), 0.11f, P::Cell(kAccent, kAccentDark));
}

void Cone(ModelBuilder& b) {
    b.Frustum({0, 0, 0}, {0, 1, 0}, 0.8f, 0.22f, 0.16f, 5, P::Cell(kTrunkDark, kTrunk), 0, false);
    // Each row holds the base height, rim radius and height of a tier. The tiers overlap: the
    // first ends at 0.6 + 1.5 = 2.1, above the second's base at 1.35, and the last ends at 3.3,
    // just under the gem.
    const float tiers[3][3] = {{0.6f, 1.25f, 1.5f}, {1.35f, 0.98f, 1.35f}, {2.05f, 0.68f, 1.25f}};
    for (int i = 0; i < 3; ++i) {
        // Each tier's underside shows under its rim: a flat skirt closes it.
        b.Frustum({0, tiers[i][0], 0}, {0, 1, 0}, tiers[i][2], tiers[i][1], 0.0f, 8,
                  P::Cell(i == 1 ? kLeafDark : kLeaf, i == 1 ? kLeaf : kLeafDark), 22.5f * i);
        // The skirt takes the rim radius, side count and twist of the cone above it so that their
        // corners meet; change them together.
        b.Frustum({0, tiers[i][0], 0}, {0, -1, 0}, 0.12f, tiers[i][1], tiers[i][1] * 0.7f, 8,
                  P::Cell(kLeafDark), 22.5f * i, false);
    }
    b.Gem({0, 3.35f, 0}, 0.16f, P::Cell(kAccent, kAccentDark));
}

void Bush(ModelBuilder& b) {
    b.Ball({0, 0.85f, 0}, {0.95f, 0.7f, 0.95f}, P::Cell(kLeaf, kLeafDark), 0.14f);
    b.Ball({0.6f, 0.6f, 0.3f}, {0.55f, 0.45f, 0.55f}, P::Cell(kLeafDark, kLeaf), 0.12f);
    b.Ball({-0.5f, 0.62f, -0.35f}, {0.55f, 0.45f, 0.55f}, P::Cell(kLeafLight, kLeaf), 0.12f);
    for (int i = 0; i < 6; ++i)
        b.Gem(OnCircle(0.9f, 15.0f + i * 60.0f, 0.6f + 0.3f * (i % 3)), 0.12f, P::Cell(kAccent, kAccentDark));
}

void Willow(ModelBuilder& b) {
    b.Frustum({0, 0, 0}, {0.1f, 1, 0}, 2.0f, 0.26f, 0.16f, 5, P::Cell(kTrunk, kTrunkDark), 0, false);
    b.Ball({0, 2.35f, 0}, {1.3f, 0.75f, 1.3f}, P::Cell(kLeaf, kLeafDark), 0.1f);
    // Hanging curtains of twigs around the crown's rim.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 top = OnCircle(1.1f, i * 45.0f, 2.25f);
        // The lengths 1.25, 1.5 and 1.75 take turns, so from 2.25 the tips end at 1.0, 0.75 and
        // 0.5, clear of the ground.
        b.Frustum(top, {0, -1, 0}, 1.25f + 0.25f * (i % 3), 0.2f, 0.0f, 3, P::Cell(kLeafLight, kLeaf),
                  i * 13.0f);
    }
}

void Palm(ModelBuilder& b) {
    glm::vec3 at{0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        // The sideways part grows from 0.12 to 0.3, so each segment leans further towards +x and
        // the trunk bends.
        glm::vec3 axis = glm::normalize(glm::vec3(0.12f + 0.06f * i, 1, 0));
        b.Frustum(at, axis, 0.75f, 0.2f - 0.025f * i, 0.17f - 0.025f * i, 5,
                  P::Cell(i % 2 ? kTrunkDark : kTrunk), 0, false);
        // The step is 0.03 shorter than the segment, so the next one starts inside it and no gap
        // opens at the bend. After the loop, this point is the crown that fronds and fruit are
        // placed around.
        at += axis * 0.72f;
    }
    for (int i = 0; i < 6; ++i) {
        float yaw = i * 60.0f;
        glm::vec3 dir = OnCircle(1.0f, yaw, 0);
        // The long side of the box is z, and its yaw must be the angle dir was made from, or the
        // frond would not point outwards.
        b.Box(at + dir * 0.7f + glm::vec3(0, -0.12f, 0), {0.36f, 0.06f, 1.5f},
              P::Cell(i % 2 ? kLeaf : kLeafDark), {22.0f, yaw, 0});
    }
    for (int i = 0; i < 3; ++i)
        b.Gem(at + OnCircle(0.18f, i * 120.0f, -0.15f), 0.15f, P::Cell(kAccent, kAccentDark));
}

void Bamboo(ModelBuilder& b) {
    const float stalks[4][3] = {
        {0, 0, 3.2f}, {0.35f, 0.2f, 2.7f}, {-0.3f, 0.28f, 2.9f}, {0.15f, -0.35f, 2.3f}};
    for (const auto& s : stalks) {
        glm::vec3 at{s[0], 0, s[1]};
        // The lean follows the offset from the middle: the stalk at 0, 0 stands upright and the
        // others tip outwards.
        glm::vec3 axis = glm::normalize(glm::vec3(s[0] * 0.12f, 1, s[1] * 0.12f));
        b.Frustum(at, axis, s[2], 0.1f, 0.08f, 4, P::Cell(kLeafLight, kLeaf), 45, false);
        // Two joints on the stalk.
        for (float f : {0.35f, 0.7f})
            b.Frustum(at + axis * (s[2] * f), axis, 0.06f, 0.12f, 0.12f, 4, P::Cell(kLeafDark), 45, false);
        b.Ball(at + axis * s[2] + glm::vec3(0, 0.1f, 0), {0.42f, 0.18f, 0.42f}, P::Cell(kLeaf, kLeafDark),
               0.2f);
    }
    b.Gem({0.05f, 0.1f, 0.05f}, 0.2f, P::Cell(kAccent, kAccentDark));
}

void Baobab(ModelBuilder& b) {
    b.Frustum({0, 0, 0}, {0, 1, 0}, 1.9f, 0.62f, 0.42f, 7, P::Cell(kTrunk, kTrunkDark), 0, false);
    for (int i = 0; i < 4; ++i) {
        glm::vec3 dir = OnCircle(1.0f, i * 90.0f + 10.0f, 0);
        // The branch rises at about 42 degrees. Its foot is hidden in the trunk, and its tip comes
        // to 0.25 + 0.8 * 0.74 = 0.85 out and about 2.34 up, which is inside a leaf pad centred at
        // 0.85 and 2.45.
        glm::vec3 axis = glm::normalize(dir + glm::vec3(0, 0.9f, 0));
        b.Frustum(glm::vec3(0, 1.8f, 0) + dir * 0.25f, axis, 0.8f, 0.16f, 0.0f, 4, P::Cell(kTrunkDark));
        if (i % 2 == 0)
            b.Ball(glm::vec3(0, 2.45f, 0) + dir * 0.85f, {0.75f, 0.32f, 0.75f}, P::Cell(kLeaf, kLeafDark),
                   0.15f);
    }
    b.Ball({0, 2.6f, 0}, {1.05f, 0.35f, 1.05f}, P::Cell(kLeafLight, kLeaf), 0.12f);
    for (int i = 0; i < 3; ++i)
        b.Gem(OnCircle(0.95f, 40.0f + i * 120.0f, 2.15f), 0.14f, P::Cell(kAccent, kAccentDark));
}

void Cactus(ModelBuilder& b) {
    b.Frustum({0, 0, 0}, {0, 1, 0}, 2.1f, 0.36f, 0.3f, 7, P::Cell(kLeaf, kLeafDark), 0, false);
    b.Frustum({0, 2.1f, 0}, {0, 1, 0}, 0.22f, 0.3f, 0.0f, 7, P::Cell(kLeafDark, kLeaf));
    for (int side : {-1, 1}) {
        // The arms sit at different heights; their upright parts end 0.7 higher, at 1.6 and 1.95,
        // below the body's top at 2.1.
        float h = side > 0 ? 0.9f : 1.25f;
        b.Frustum({0, h, 0}, {static_cast<float>(side), 0, 0}, 0.6f, 0.17f, 0.17f, 5,
                  P::Cell(kLeafDark, kLeaf), 0, false);
        glm::vec3 elbow{side * 0.6f, h - 0.05f, 0};
        b.Frustum(elbow, {0, 1, 0}, 0.75f, 0.18f, 0.16f, 5, P::Cell(kLeaf, kLeafDark));
    }
    for (int i = 0; i < 4; ++i)
        b.Gem(glm::vec3(0, 2.36f, 0) + OnCircle(0.12f, i * 90.0f, 0), 0.12f, P::Cell(kAccent, kAccentDark));
}

void Crystal(ModelBuilder& b) {
    b.Ball({0, 0.1f, 0}, {0.8f, 0.32f, 0.8f}, P::Cell(kTrunkDark, kTrunk), 0.25f);
    // Each row holds x, z, height and lean in degrees; the lean also serves as the twist of the
    // shard's sides.
    const float shards[5][4] = {{0, 0, 2.8f, 0},
                                {0.4f, 0.15f, 1.8f, 18},
                                {-0.38f, 0.2f, 2.0f, -16},
                                {0.1f, -0.42f, 1.6f, 14},
                                {-0.15f, -0.3f, 1.3f, -22}};
    for (const auto& s : shards) {
        glm::vec3 at{s[0], 0.1f, s[1]};
        float lean = glm::radians(s[3]);
        glm::vec3 axis = glm::normalize(
            glm::vec3(std::sin(lean) * (s[0] >= 0 ? 1.0f : -1.0f), std::cos(lean), s[1] * 0.4f));
        float r = 0.12f + 0.06f * s[2];
        b.Frustum(at, axis, s[2] * 0.78f, r, r * 0.9f, 5, P::Cell(kLeaf, kLeafLight), s[3], false);
        // The tip starts where the shaft ends, with the same radius, side count and twist, so the
        // edges run on without a step. The 2.8 shard splits into 2.184 and 0.616.
        b.Frustum(at + axis * (s[2] * 0.78f), axis, s[2] * 0.22f, r * 0.9f, 0.0f, 5,
                  P::Cell(kLeafLight, kPale), s[3]);
    }
    b.Gem({0, 1.4f, 0.35f}, 0.14f, P::Cell(kAccent, kAccentDark));
}

// The model shapes by name.
const std::function<void(ModelBuilder&)>* Shape(const std::string& name) {
    static const std::pair<const char*, std::function<void(ModelBuilder&)>> shapes[] = {
        {"tree_round", Round},   {"tree_tall", Tall},      {"tree_cone", Cone},     {"tree_bush", Bush},
        {"tree_willow", Willow}, {"tree_palm", Palm},      {"tree_bamboo", Bamboo}, {"tree_baobab", Baobab},
        {"tree_cactus", Cactus}, {"tree_crystal", Crystal}};
    // The loop has to bind by reference: the returned pointer leads into the static table and so
    // stays valid, while a pointer into a copy would dangle.
    for (const auto& [key, build] : shapes)
        if (name == key) return &build;
    return nullptr;
}

// Scaling the three channels alike darkens a colour without shifting its hue; alpha becomes 1
// whatever the input had.
Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, 1};
}

// The palette of one kind; the second objPath folder is the late-summer variant.
std::shared_ptr<engine::Material> KindMaterial(const TreeTemplate& tree, int variant) {
    // A tint that does not parse falls back to green. The accent falls back to red in that case
    // too, and also when the kind has no default branch.
    Color leaf = Color::FromHex(tree.tint).value_or(Color::FromBytes(80, 140, 60));
    Color accent = tree.defaultBranch
                       ? Color::FromHex(tree.defaultBranch->tint).value_or(Color::FromBytes(200, 60, 50))
                       : Color::FromBytes(200, 60, 50);
    // Blending before the palette is made carries the change into the dark, light and pale leaf
    // cells, while bark and accent stay. The fallback green 80, 140, 60 becomes about 127, 143.5,
    // 57.
    if (variant == 1) leaf = Color::Lerp(leaf, Color::FromBytes(214, 150, 52), 0.35f);
    // Bark from greyish to reddish brown, by the kind's name.
    float h = static_cast<float>(std::hash<std::string>{}(tree.key) % 100) / 100.0f;
    // h runs from 0 to 0.99 and depends on the key alone, so both variants share one bark; at 0.5
    // it is 122, 82, 56. std::hash may differ between standard libraries, and the bark with it.
    Color trunk = Color::Lerp(Color::FromBytes(112, 86, 64), Color::FromBytes(132, 78, 48), h);
    auto material = engine::Material::Create(Color::White(), tree.material);
    // The order must match the Cell enum, because the shapes refer to colours by cell number: a
    // colour slipped in between would repaint them.
    material->texture = ModelBuilder::Palette(
        {trunk, Shade(trunk, 0.72f), leaf, Shade(leaf, 0.78f), Color::Lerp(leaf, Color::White(), 0.22f),
         accent, Shade(accent, 0.75f), Color::Lerp(leaf, Color::White(), 0.6f)});
    return material;
}

}  // namespace

// Registers meshes per model and materials per tree kind, independently of each other. Both loops
// just walk the config lists, so those must be filled first; an empty list registers nothing.
void RegisterTreeModels() {
    uint32_t seed = 7;
    for (const ModelMeshData& model : TempModels::Instance().lis_Models) {
        const auto* shape = Shape(model.str_modelName);
        if (!shape) continue;
        // The seed moves on only for models that have a shape: 108, 209 and so on. Reordering the
        // list, or adding a shape early in it, gives later models other seeds.
        ModelBuilder builder(seed += 101);
        (*shape)(builder);
        auto mesh = builder.BuildPaletted();
        mesh->SetName(model.str_modelName);
        engine::Resources::Register<engine::Mesh>(model.mesh, mesh);
    }
    for (int variant = 0; variant < 2; ++variant) {
        // One number picks both folder and palette, so ObjPath values 0 and 1 must stay in step
        // with the variants of KindMaterial.
        std::string folder(EnumName(static_cast<ObjPath>(variant)));
        for (const auto& tree : TreeTemplate::Lis())
            engine::Resources::Register<engine::Material>(
                "Entities/Materials/" + folder + "/" + tree->material, KindMaterial(*tree, variant));
    }
}

}  // namespace grove::content
