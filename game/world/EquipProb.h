#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/base/Delegates.h"
#include "game/config/TableEnums.h"

namespace engine {
class CapsuleCollider;
}

namespace grove {

enum class CallBackType : int;

// One effect of the character gains and the worn equipment on the gathering. A probe sums the
// character's gain record of its gain type, the gains of the worn items of that type and their
// switched-on rarity effects of its rarity type, and turns the sums into its effect. It
// recomputes when the gain records or the equipment change.
class EquipProb : public CommonInheritTool {
  public:
    GainType gainType = GainType::None;
    RarityEffectType rarityEffectType = RarityEffectType::None;
    // Summed chance (percentage points) and effect strength.
    float addChance = 0;
    float addEffect = 0;

    // Applies the sums; the probes that have nothing to apply are read when asked.
    virtual void UpdateProjects() {}
    void UpdateData();
    // Any equipment change recomputes.
    void CallbackUpdate(CallBackType type);

    void Start() override;
    void OnDestroy() override;

  protected:
    EquipProb() = default;
    EquipProb(const EquipProb& other)
        : CommonInheritTool(other),
          gainType(other.gainType),
          rarityEffectType(other.rarityEffectType),
          addChance(other.addChance),
          addEffect(other.addEffect) {}

  private:
    engine::ListenerKey gainListener_;
    engine::ListenerKey equipListener_;
    bool listening_ = false;
};

// The radius of the collect volume. Under the Giant buff the character doubles in size, so the
// local radius is divided by that scale and grown by buffGaint: the volume becomes exactly
// (1 + buffGaint) times its normal world size.
class EquipProbCollectRange : public EquipProb {
  public:
    ENGINE_CLONEABLE(EquipProbCollectRange)
    static inline engine::Ref<EquipProbCollectRange> Instance{};

    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    float defaultRadius = 0.7f;
    float coefficient = 0.03f;
    float buffGaint = 0.5f;

    float Radius() const;
    void UpdateProjects() override;
    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

// The radius of the harvest volume; it grows with the character under Giant.
class EquipProbHarvestRange : public EquipProb {
  public:
    ENGINE_CLONEABLE(EquipProbHarvestRange)
    static inline engine::Ref<EquipProbHarvestRange> Instance{};

    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    float defaultRadius = 1.0f;
    float coefficient = 0.048f;

    float Radius() const;
    void UpdateProjects() override;
    void Awake() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

// Whether a harvest drops a blueprint: 4 % plus 0.04 points per point of chance.
class EquipProbDrawDropChance : public EquipProb {
  public:
    ENGINE_CLONEABLE(EquipProbDrawDropChance)
    static inline engine::Ref<EquipProbDrawDropChance> Instance{};
    bool DropDraw() const;
    void Awake() override;
};

// Whether a harvest puts one more unit of the tree's material straight onto the stack.
class EquipProbGettingExtraMaterial : public EquipProb {
  public:
    ENGINE_CLONEABLE(EquipProbGettingExtraMaterial)
    static inline engine::Ref<EquipProbGettingExtraMaterial> Instance{};
    bool RandomProb() const;
    void Awake() override;
};

class EquipProbDropGoldCoins : public EquipProb {
  public:
    ENGINE_CLONEABLE(EquipProbDropGoldCoins)
    static inline engine::Ref<EquipProbDropGoldCoins> Instance{};
    bool RandomProb() const;
    void Awake() override;
};

// The extra share of an order's gold.
class EquipProbOrdersGiveGold : public EquipProb {
  public:
    ENGINE_CLONEABLE(EquipProbOrdersGiveGold)
    static inline engine::Ref<EquipProbOrdersGiveGold> Instance{};
    float RandomProb() const;
    void Awake() override;
};

// The share by which order requirements shrink; the order cards listen for changes.
class EquipProbReducesOrderRequirements : public EquipProb {
  public:
    ENGINE_CLONEABLE(EquipProbReducesOrderRequirements)
    static inline engine::Ref<EquipProbReducesOrderRequirements> Instance{};
    ED_Void ED_OnValueChange;
    float RandomProb() const;
    void UpdateProjects() override;
    void Awake() override;
    // A copy starts without listeners.
    EquipProbReducesOrderRequirements() = default;
    EquipProbReducesOrderRequirements(const EquipProbReducesOrderRequirements& other) : EquipProb(other) {}
};

}  // namespace grove
