/*
 * Turns gain records and worn equipment into gathering effects. UpdateData rebuilds the two sums
 * and ends in the virtual UpdateProjects, at Start and again on each gain or equipment change. The
 * range probes push a new radius into their capsule there and the order requirement probe notifies
 * its listeners, while the remaining probes compute from the sums when asked. Each concrete probe
 * publishes itself as Instance in Awake.
 */
#include "game/world/EquipProb.h"

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/base/SKUtils.h"
#include "game/config/GameSetting.h"
#include "game/rules/EquipManager.h"
#include "game/save/Archives.h"
#include "game/world/Buff.h"
#include "game/world/WorldLinks.h"

namespace grove {

void EquipProb::UpdateData() {
    // The sums start from zero, so repeated updates don't count a gain twice.
    addChance = 0;
    addEffect = 0;
    if (gainType != GainType::None) {
        // The archive counts in tenths: a record of 25 gives an effect of 2.5.
        addEffect =
            static_cast<float>(Archives::GetArchiveCount(ArchivesType::Gain, EnumName(gainType), 0)) / 10.0f;
        addEffect += WorldLinks::WornGain(gainType);
    }
    if (rarityEffectType != RarityEffectType::None) {
        glm::vec2 rarity = WorldLinks::WornRarity(rarityEffectType);
        addChance += rarity.x;
        addEffect += rarity.y;
    }
    UpdateProjects();
}

void EquipProb::Start() {
    UpdateData();
    gainListener_ = Archives::AddCallback(ArchivesType::Gain, Listener(this, &EquipProb::UpdateData));
    equipListener_ = EquipManager::AddCallback([this](CallBackType t) { CallbackUpdate(t); }, this);
    listening_ = true;
}

void EquipProb::CallbackUpdate(CallBackType) {
    UpdateData();
}

void EquipProb::OnDestroy() {
    // The keys are valid only once Start has run; a probe destroyed before that has nothing to
    // remove.
    if (listening_) {
        Archives::RemoveCallback(ArchivesType::Gain, gainListener_);
        EquipManager::RemoveCallback(equipListener_);
    }
    listening_ = false;
}

// ---- collect range

float EquipProbCollectRange::Radius() const {
    // An effect of 10 with a chance of 50 gives 0.7 + 0.03 * 10 * 1.5 = 1.15 at the default
    // values.
    float r = defaultRadius + coefficient * addEffect * (addChance / 100.0f + 1.0f);
    if (Buff::IsActive(BuffType::Giant)) {
        float scale = GameSetting::Instance().BuffGaintScale;
        // At a scale of 2 that 1.15 becomes 1.5 * 1.15 / 2 = 0.8625 locally. A scale of 0 or less
        // leaves the radius as it is.
        if (scale > 0) r = (buffGaint + 1.0f) * (r / scale);
    }
    return r;
}

void EquipProbCollectRange::UpdateProjects() {
    if (engine::CapsuleCollider* capsule = capsuleCollider.get()) capsule->SetRadius(Radius());
}

void EquipProbCollectRange::Awake() {
    Instance = this;
    // The buff changes the radius but not the sums, so UpdateProjects is enough here.
    Buff::AddCallback(BuffType::Giant, Listener(this, &EquipProbCollectRange::UpdateProjects));
}

void EquipProbCollectRange::OnDestroy() {
    Buff::RemoveCallback(BuffType::Giant,
                         engine::ListenerKey::Of(this, &EquipProbCollectRange::UpdateProjects));
    // The base removes the gain and equipment listeners; without this call they would outlive the
    // probe.
    EquipProb::OnDestroy();
}

void EquipProbCollectRange::RemapRefs(const engine::CloneMap& map) {
    map.Remap(capsuleCollider);
}

// ---- harvest range

float EquipProbHarvestRange::Radius() const {
    // An effect of 10 with a chance of 20 gives 1 + 1.2 * 0.48 = 1.576 at the default values.
    return defaultRadius + (addChance / 100.0f + 1.0f) * (addEffect * coefficient);
}

void EquipProbHarvestRange::UpdateProjects() {
    if (engine::CapsuleCollider* capsule = capsuleCollider.get()) capsule->SetRadius(Radius());
}

void EquipProbHarvestRange::Awake() {
    Instance = this;
}

void EquipProbHarvestRange::RemapRefs(const engine::CloneMap& map) {
    map.Remap(capsuleCollider);
}

// ---- chances

bool EquipProbDrawDropChance::DropDraw() const {
    // A chance of 50 rolls at 150 * 0.04 = 6 percent.
    return SKUtils::Random((addChance + 100.0f) * 0.04f);
}
void EquipProbDrawDropChance::Awake() {
    Instance = this;
}

bool EquipProbGettingExtraMaterial::RandomProb() const {
    return SKUtils::Random(addChance);
}
void EquipProbGettingExtraMaterial::Awake() {
    Instance = this;
}

bool EquipProbDropGoldCoins::RandomProb() const {
    return SKUtils::Random(addChance);
}
void EquipProbDropGoldCoins::Awake() {
    Instance = this;
}

float EquipProbOrdersGiveGold::RandomProb() const {
    // Not a roll: a chance of 25 is returned as the share 0.25.
    return addChance / 100.0f;
}
void EquipProbOrdersGiveGold::Awake() {
    Instance = this;
}

float EquipProbReducesOrderRequirements::RandomProb() const {
    return addChance / 100.0f;
}

void EquipProbReducesOrderRequirements::UpdateProjects() {
    ED_OnValueChange.ForEach([](const std::function<void()>& fn) {
        // Caught per listener, so one that throws is logged and the others are still called.
        try {
            fn();
        } catch (...) {
            engine::Log::Error("订单需求材料数量减少回调异常");
        }
    });
}

void EquipProbReducesOrderRequirements::Awake() {
    Instance = this;
}

}  // namespace grove
