/*
 * Runs a tree from placement to its disappearance into the pool. LoadState collects the body and
 * colliders, SetTempData dresses the model, and Init starts one of three entrances that end in
 * Ripe. Once ripe, a trigger contact on the harvest layer leads to Harvest, whose shake calls
 * Split when it completes. Split notifies the map and recycles the object, after which Init may
 * start the cycle again.
 */
#include "game/world/Tree.h"
#include "game/config/SKUtilsText.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/base/LoadManager.h"
#include "game/base/PoolManager.h"
#include "game/base/SKUtils.h"
#include "game/config/TempModels.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/DataManager.h"
#include "game/world/MapManager.h"
#include "game/world/PlayerMove.h"

namespace grove {

void Tree::SetTempData(std::shared_ptr<TreeTemplate> temp) {
    tempData = std::move(temp);
    engine::MeshRenderer* renderer = meshRenderer.get();
    // The kind is stored even when there is no renderer to dress.
    if (!tempData || !renderer) return;
    const auto& models = TempModels::Instance().dic_Models;
    auto model = models.find(tempData->mesh);
    std::shared_ptr<engine::Mesh> mesh =
        model == models.end() ? nullptr : engine::Resources::Load<engine::Mesh>(model->second);
    // A failed lookup or load is logged and the renderer keeps the mesh it had.
    if (mesh)
        renderer->SetMesh(std::move(mesh));
    else
        engine::Log::Error("Tree " + tempData->key + ": no model \"" + tempData->mesh + "\"");
    std::string material = std::string(EnumName(DataManager::Instance().objPath)) + "/" + tempData->material;
    if (LoadManager* loader = LoadManager::Instance())
        if (auto copy = loader->LoadResource<engine::Material>(material, PoolType::Entities_Material))
            renderer->SetSharedMaterial(std::move(copy));
}

void Tree::LoadState() {
    rig = gameObject()->GetComponent<engine::Rigidbody>();
    // Starting from an empty list keeps a repeated call from storing colliders twice.
    colliders.clear();
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true))
        colliders.emplace_back(c);
    SetCollidersEnabled(false);
}

void Tree::SetCollidersEnabled(bool enabled) {
    for (auto& ref : colliders)
        if (engine::Collider* c = ref.get()) c->SetEnabled(enabled);
}

void Tree::Init(MoveType moveType, glm::vec3 toPoint) {
    b_ripe = false;
    // A pooled tree may come back mid-tween.
    engine::Tweens::Kill(gameObject());
    transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform()->SetLocalScale(glm::vec3(1.0f));
    // Only a thrown tree moves under gravity.
    if (engine::Rigidbody* body = rig.get()) body->SetKinematic(moveType != MoveType::DOMove);
    switch (moveType) {
        case MoveType::None:
            // Standing and growing trees are ripe at once, so a growing one can be harvested
            // before it reaches full size.
            Ripe();
            break;
        case MoveType::DOScale:
            transform()->SetLocalScale(glm::vec3(0.0f));
            engine::Tweens::Scale(transform(), 1.0f, 1.0f)
                .SetEase(engine::Ease::InOutElastic)
                .SetTarget(gameObject());
            Ripe();
            break;
        case MoveType::DOMove:
            // Asks for the launch velocity that reaches toPoint in kThrowSeconds. The body was
            // made non-kinematic above and stays so until Harvest.
            if (engine::Rigidbody* body = rig.get())
                body->SetVelocity(SKUtils::RigParabola(transform()->position(), toPoint, kThrowSeconds));
            // Ripens at 0.9 s of a 1.0 s flight, slightly before the landing. The reference is
            // checked in case the tree is destroyed while waiting, and the target lets a later
            // Init cancel the call.
            engine::Tweens::DelayedCall(kThrowRipeDelay,
                                        [self = engine::Ref<Tree>(this)] {
                                            if (self) self->Ripe();
                                        })
                .SetUpdate(true)
                .SetTarget(gameObject());
            break;
    }
}

void Tree::Ripe() {
    b_ripe = true;
    SetCollidersEnabled(true);
}

void Tree::OnTriggerEnter(engine::Collider& other) {
    // Clearing b_ripe in Harvest makes this test turn away further contacts during the shake.
    if (!b_ripe || !other.gameObject() || other.gameObject()->layer() != kHarvestLayer) return;
    Harvest();
}

void Tree::Harvest() {
    // The tree is closed to new contacts before anything else happens, so one harvest yields one
    // Split. Player, animator and sound are optional; the shake runs without them.
    b_ripe = false;
    SetCollidersEnabled(false);
    if (engine::Rigidbody* body = rig.get()) body->SetKinematic(true);
    if (MapManager* map = MapManager::Current())
        if (PlayerMove* player = map->Player())
            if (engine::Animator* animator = player->an_player.get()) animator->SetTrigger("t_attack");
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(SKUtils::RandomString(SKUtils::TempText("car_hit"), true));
    engine::Tweens::ShakeRotation(transform(), {duration, glm::vec3(strength), vibrato, randomness, true})
        .SetTarget(gameObject())
        .OnComplete([self = engine::Ref<Tree>(this)] {
            if (self) self->Split();
        });
}

void Tree::Split() {
    if (!str_Effect_Die.empty())
        if (PoolManager* pool = PoolManager::Instance())
            if (engine::GameObject* effect = pool->CreatePool(str_Effect_Die, PoolType::Effect, nullptr)) {
                effect->transform()->SetPosition(transform()->position());
                pool->TimingRecycleObj(4, effect, false);
            }
    if (SKUtils::CanClick("treeShanke", 0.1f)) SKUtils::TapticImpact(SKUtils::TapticImpactType::Medium);
    if (MapManager* map = MapManager::Current()) {
        // The map gets the tree while it still has its position and kind. Recycling comes last,
        // because the pool may hand the object out again afterwards.
        map->TreeSplit(*this);
        map->CleanTree(indexSave);
    }
    if (PoolManager* pool = PoolManager::Instance()) pool->RecycleObj(gameObject(), false);
}

void Tree::Shake(float seconds) {
    engine::Tweens::ShakeRotation(transform(), {seconds, glm::vec3(strength), vibrato, randomness, true})
        .SetTarget(gameObject());
}

void Tree::Update() {
    // Each tree polls the key itself, so one press shakes all trees that are being updated.
    if (engine::Input::GetKeyDown("s")) Shake(0.3f);
}

void Tree::RemapRefs(const engine::CloneMap& map) {
    map.Remap(rig);
    for (auto& c : colliders) map.Remap(c);
    map.Remap(tran_model);
    map.Remap(meshRenderer);
}

}  // namespace grove
