// The character: a chunky low-poly gatherer with an axe, in parts that its animations swing.
#include <memory>

#include "content/models/ModelBuilder.h"
#include "content/models/WorldModels.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace grove::content {
namespace {

using engine::Color;
using P = ModelBuilder;

// Builds the character as five box-built parts under a "Model" node, and the controller whose
// clips move them. Clips find the parts by node name, so "LegL", "LegR", "ArmL", "ArmR" and "Body"
// must be spelled alike in the model and in the tracks. Each part's node sits on its joint and its
// boxes are measured from there, so turning the node about x swings the limb from hip or shoulder.
// The parameters f_speed and t_attack choose between the states. An outfit holds the colours that
// differ between variants.
struct Outfit {
    Color shirt, trousers, hair, hat, pack;
};

// Filled by position, in the order shirt, trousers, hair, hat, pack. Reordering the fields of
// Outfit would swap colours without an error.
const Outfit kOutfits[2] = {
    {Color::FromBytes(226, 92, 64), Color::FromBytes(64, 88, 140), Color::FromBytes(92, 58, 36),
     Color::FromBytes(244, 196, 64), Color::FromBytes(150, 104, 60)},
    {Color::FromBytes(72, 150, 200), Color::FromBytes(96, 74, 58), Color::FromBytes(40, 34, 30),
     Color::FromBytes(236, 236, 226), Color::FromBytes(90, 130, 70)},
};
const Color kSkin = Color::FromBytes(246, 204, 166);
const Color kShoe = Color::FromBytes(70, 52, 40);
const Color kDark = Color::FromBytes(40, 32, 30);
const Color kWood = Color::FromBytes(160, 112, 62);
const Color kSteel = Color::FromBytes(196, 204, 214);

// A part of the model: a node at `pivot` (a joint) with its mesh.
engine::GameObject* Part(const char* name, engine::Transform* parent, glm::vec3 pivot,
                         const ModelBuilder& b) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pivot);
    go->AddComponent<engine::MeshRenderer>()->SetMesh(b.BuildColored());
    return go;
}

Color Darker(Color c) {
    // The alpha is set to 1 whatever the input has.
    return {c.r * 0.82f, c.g * 0.82f, c.b * 0.82f, 1};
}

}  // namespace

engine::GameObject* BuildCharacterModel(engine::GameObject& root, int variant) {
    // Any variant other than 1 takes the first outfit, which keeps the index in range.
    const Outfit& o = kOutfits[variant == 1 ? 1 : 0];
    engine::GameObject* model = engine::GameObject::Create("Model", root.transform());

    for (int side : {-1, 1}) {
        ModelBuilder leg;
        leg.Box({0, -0.27f, 0}, {0.19f, 0.52f, 0.21f}, P::Faceted(o.trousers, Darker(o.trousers)));
        // The sole lies at -0.56 - 0.06 = -0.62 below the hip, and the hip is at 0.62, so the feet
        // stand at height 0 of the model. Changing the leg length means moving the pivot too. The
        // shoe reaches further towards +z, the front.
        leg.Box({0, -0.56f, 0.04f}, {0.21f, 0.12f, 0.3f}, P::Solid(kShoe));
        Part(side < 0 ? "LegL" : "LegR", model->transform(), {side * 0.13f, 0.62f, 0}, leg);
    }

    ModelBuilder body;
    body.Box({0, 0.27f, 0}, {0.52f, 0.56f, 0.34f}, P::Faceted(o.shirt, Darker(o.shirt)));
    // The belt is 0.02 wider and deeper than the shirt, so its faces lie just outside the shirt's
    // and do not fight with them for depth.
    body.Box({0, 0.03f, 0}, {0.54f, 0.08f, 0.36f}, P::Solid(kDark));
    // The back is at -z. The pack's front face (-0.16) sinks 0.01 into the shirt (-0.17), which
    // leaves no gap.
    body.Box({0, 0.3f, -0.26f}, {0.4f, 0.44f, 0.2f}, P::Faceted(o.pack, Darker(o.pack)));
    body.Box({0, 0.55f, -0.27f}, {0.42f, 0.08f, 0.22f}, P::Solid(Darker(o.pack)));
    // Head on the body, so the bob carries it.
    body.Box({0, 0.82f, 0.01f}, {0.42f, 0.4f, 0.4f}, P::Faceted(kSkin, Darker(kSkin)));
    // Hair, brim and crown overlap in height (0.94 to 1.06, 1.045 to 1.115, 1.09 to 1.21), so no
    // gap shows between them.
    body.Box({0, 1.0f, -0.02f}, {0.46f, 0.12f, 0.45f}, P::Solid(o.hair));
    body.Box({0, 1.08f, 0.0f}, {0.5f, 0.07f, 0.52f}, P::Solid(o.hat));
    body.Box({0, 1.15f, -0.02f}, {0.34f, 0.12f, 0.36f}, P::Faceted(o.hat, Darker(o.hat)));
    // The face plane is at z = 0.21, so the eyes stand out from it by 0.01.
    for (int side : {-1, 1}) body.Box({side * 0.1f, 0.85f, 0.21f}, {0.06f, 0.08f, 0.02f}, P::Solid(kDark));
    body.Box({0, 0.74f, 0.22f}, {0.14f, 0.03f, 0.02f}, P::Solid(Color::FromBytes(200, 110, 100)));
    // The bob tracks give this node's y as a full value, not an offset, so they rest on the same
    // 0.62. Change them together.
    Part("Body", model->transform(), {0, 0.62f, 0}, body);

    for (int side : {-1, 1}) {
        ModelBuilder arm;
        arm.Box({0, -0.2f, 0}, {0.15f, 0.42f, 0.17f}, P::Faceted(o.shirt, Darker(o.shirt)));
        arm.Box({0, -0.45f, 0}, {0.13f, 0.12f, 0.14f}, P::Solid(kSkin));
        // The axe is part of the right arm's mesh and follows its swing without a track of its
        // own.
        if (side > 0) {
            // The axe, held down along the arm, blade forward.
            arm.Box({0, -0.48f, 0.22f}, {0.06f, 0.06f, 0.6f}, P::Solid(kWood));
            arm.Box({0, -0.48f, 0.52f}, {0.05f, 0.26f, 0.16f}, P::Faceted(kSteel, Darker(kSteel)));
        }
        // The arms hang from the model and not from "Body", so the bob does not lift them.
        Part(side < 0 ? "ArmL" : "ArmR", model->transform(), {side * 0.34f, 1.12f, 0}, arm);
    }
    return model;
}

std::shared_ptr<engine::AnimatorController> CharacterController() {
    // Made on the first call and then shared: every caller gets the same controller, so a change
    // through one pointer reaches all its users.
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        using engine::AnimationClip;
        using engine::AnimationCurve;
        auto c = std::make_shared<engine::AnimatorController>("player");
        c->AddFloat("f_speed");
        c->AddTrigger("t_attack");

        auto swing = [](AnimationClip& clip, const char* path, std::vector<std::pair<float, float>> keys) {
            clip.AddTrack(path, "localEulerAngles.x", AnimationCurve::Polyline(keys));
        };
        auto bob = [](AnimationClip& clip, std::vector<std::pair<float, float>> keys) {
            clip.AddTrack("Body", "localPosition.y", AnimationCurve::Polyline(keys));
        };

        // The first and last keys of each track are equal, so the loop closes without a jump.
        auto idle = std::make_shared<AnimationClip>("Idle", 1.6f, true);
        bob(*idle, {{0, 0.62f}, {0.8f, 0.6f}, {1.6f, 0.62f}});
        swing(*idle, "ArmL", {{0, 3}, {0.8f, -3}, {1.6f, 3}});
        swing(*idle, "ArmR", {{0, -3}, {0.8f, 3}, {1.6f, -3}});
        swing(*idle, "LegL", {{0, 0}, {1.6f, 0}});
        swing(*idle, "LegR", {{0, 0}, {1.6f, 0}});

        const float step = 0.5f;
        auto walk = std::make_shared<AnimationClip>("Walk", step, true);
        // Each arm swings against the leg on its own side: at 0 the left leg is at 34 and the left
        // arm at -30.
        swing(*walk, "LegL", {{0, 34}, {step / 2, -34}, {step, 34}});
        swing(*walk, "LegR", {{0, -34}, {step / 2, 34}, {step, -34}});
        swing(*walk, "ArmL", {{0, -30}, {step / 2, 30}, {step, -30}});
        swing(*walk, "ArmR", {{0, 30}, {step / 2, -30}, {step, 30}});
        // Two rises in each cycle: the body is highest at a quarter and three quarters, when the
        // legs pass each other at 0, and lowest when they are spread.
        bob(*walk, {{0, 0.62f}, {step / 4, 0.67f}, {step / 2, 0.62f}, {step * 0.75f, 0.67f}, {step, 0.62f}});

        // Wind up behind the head, chop down in front, come back.
        auto attack = std::make_shared<AnimationClip>("Attack", 0.42f, false);
        // The blow itself, from -165 to 35, takes only 0.12 s, and the body reaches its lowest
        // point at the same key, 0.26.
        swing(*attack, "ArmR", {{0, 0}, {0.14f, -165}, {0.26f, 35}, {0.42f, 0}});
        swing(*attack, "ArmL", {{0, 0}, {0.14f, -40}, {0.26f, 20}, {0.42f, 0}});
        bob(*attack, {{0, 0.62f}, {0.14f, 0.66f}, {0.26f, 0.57f}, {0.42f, 0.62f}});

        c->AddState("Idle", idle);
        c->AddState("Walk", walk);
        c->AddState("Attack", attack);
        // The states must be added before this, since FindState looks them up by name.
        c->FindState("Idle")
            ->AddTransition("Walk")
            .When("f_speed", engine::ConditionMode::Greater, 0.08f)
            .Blend(0.1f);
        // Both directions use 0.08 with strict comparisons, so at exactly that speed the current
        // state stays.
        c->FindState("Walk")
            ->AddTransition("Idle")
            .When("f_speed", engine::ConditionMode::Less, 0.08f)
            .Blend(0.15f);
        // Needs no parameter, only the end of the clip. A character still moving then goes on from
        // Idle to Walk.
        c->FindState("Attack")->AddTransition("Idle").AfterExitTime(1).Blend(0.08f);
        c->AddAnyStateTransition("Attack").When("t_attack").Blend(0.04f);
        return c;
    }();
    return controller;
}

}  // namespace grove::content
