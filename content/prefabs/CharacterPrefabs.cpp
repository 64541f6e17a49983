// The character of both objPath folders: the model with its animator, the collect and harvest
// volumes with the probes that size them, the carried stack's collect point and a shadow.
#include "content/models/WorldModels.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/WorldLayers.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "game/world/EquipProb.h"
#include "game/world/PlayerGather.h"
#include "game/world/PlayerMove.h"
#include "game/world/PlayerUpwardProp.h"
#include "game/world/RangeSensing.h"

namespace grove::content {
namespace {

engine::CapsuleCollider* Volume(engine::GameObject& root, const char* name, int layer, float radius) {
    engine::GameObject* go = engine::GameObject::Create(name, root.transform());
    go->SetLayer(layer);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetTrigger(true);
    capsule->SetRadius(radius);
    capsule->SetHeight(2);
    capsule->SetCenter({0, 1, 0});
    return capsule;
}

void BuildPlayer(engine::GameObject& root, int variant) {
    auto* move = root.AddComponent<PlayerMove>();
    engine::GameObject* model = BuildCharacterModel(root, variant);
    auto* animator = model->AddComponent<engine::Animator>();
    animator->SetController(CharacterController());
    move->an_player = animator;

    // Generous reaches for a new player: drops a step away glide in, also while the character
    // stands (only the harvest volume is switched with walking), and trees are shaken from
    // a little farther than the trunk.
    constexpr float kCollectRadius = 1.2f, kHarvestRadius = 1.2f;
    auto* collect = Volume(root, "CollectRange", kCollectLayer, kCollectRadius);
    auto* harvest = Volume(root, "HarvestRange", kHarvestLayer, kHarvestRadius);
    move->colliders = {harvest};
    auto* collectProbe = root.AddComponent<EquipProbCollectRange>();
    collectProbe->defaultRadius = kCollectRadius;
    collectProbe->gainType = GainType::CollectRange;
    collectProbe->rarityEffectType = RarityEffectType::CollectRange;
    collectProbe->capsuleCollider = collect;
    auto* harvestProbe = root.AddComponent<EquipProbHarvestRange>();
    harvestProbe->gainType = GainType::HarvestRange;
    harvestProbe->rarityEffectType = RarityEffectType::HarvestRange;
    harvestProbe->capsuleCollider = harvest;
    harvestProbe->defaultRadius = kHarvestRadius;
    root.AddComponent<EquipProbDrawDropChance>()->rarityEffectType = RarityEffectType::DrawDropChance;
    root.AddComponent<EquipProbGettingExtraMaterial>()->rarityEffectType =
        RarityEffectType::GettingExtraMaterial;
    root.AddComponent<EquipProbDropGoldCoins>()->rarityEffectType = RarityEffectType::DropGoldCoins;
    root.AddComponent<EquipProbOrdersGiveGold>()->rarityEffectType = RarityEffectType::OrdersGiveGold;
    root.AddComponent<EquipProbReducesOrderRequirements>()->rarityEffectType =
        RarityEffectType::ReducesOrderRequirements;
    root.AddComponent<PlayerGather>();
    root.AddComponent<RangeSensing>();

    // Drops glide along the ground to the character's feet.
    engine::GameObject::Create("UpwardProp", root.transform())->AddComponent<PlayerUpwardProp>();

    auto* shadow =
        engine::GameObject::Create("Shadow", root.transform())->AddComponent<engine::GroundDecal>();
    shadow->radius = 0.42f;
    shadow->color = engine::Color(0.05f, 0.1f, 0.05f, 0.4f);
}

}  // namespace

void RegisterCharacterPrefabs() {
    for (int variant = 0; variant < 2; ++variant)
        engine::Resources::RegisterPrefab(
            std::string("Entities/Prefabs/ObjPath") + std::to_string(variant + 1) + "/player@skin Variant",
            [variant](engine::GameObject& root) { BuildPlayer(root, variant); });
}

}  // namespace grove::content
