#pragma once
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/config/BranchType.h"

namespace grove {

// The carried stack: one count per material kind in the PropCount records. Everything that
// adds or spends materials goes through here; its object on the character is also the point that
// collected drops glide to.
class PlayerUpwardProp : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(PlayerUpwardProp)
    static inline engine::Ref<PlayerUpwardProp> Instance{};

    // Rapid pickups make at most one sound per this many seconds of real time.
    static constexpr float kSoundInterval = 0.1f;

    engine::GameObject* GetBackpackPoint() const { return gameObject(); }
    static int GetBranchTypeCount(BranchType branchType);
    void AddToUpward(BranchType branchType) { AddToUpward(branchType, 1); }
    void AddToUpward(BranchType branchType, int count);
    // False (and nothing spent) when fewer than `i_needCount` are carried.
    bool ExpendBranchTypeCount(BranchType branchType, int i_needCount);

    void Awake() override;
};

}  // namespace grove
