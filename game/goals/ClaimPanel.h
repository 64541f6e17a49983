#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/config/TaskAwardData.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace grove {

class AwardItem;

// The box of pending awards, kept under "ClaimPanel" until they are claimed.
class ClaimPanel : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(ClaimPanel)

    static constexpr const char* CLAIMAWARD = "ClaimPanel";
    // Saved rewards read at most; a level-up pays a few.
    static constexpr size_t kMaxAwards = 64;
    static inline engine::Ref<ClaimPanel> Instance{};

    engine::Ref<engine::Button> btn_claim;
    engine::Ref<engine::GameObject> model_awardItem;
    std::vector<engine::Ref<AwardItem>> lis_AwardItems;

    void SetClaimPanel(const std::vector<TaskAwardData>& list);
    void OnClickClaim();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;
};

}  // namespace grove
