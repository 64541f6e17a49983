#include "game/goals/ClaimPanel.h"

#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Selectable.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/SKUtilsStore.h"
#include "game/goals/AwardItem.h"

namespace grove {

void ClaimPanel::RemapRefs(const engine::CloneMap& map) {
    map.Remap(btn_claim);
    map.Remap(model_awardItem);
}

void ClaimPanel::Awake() {
    Instance = this;
    if (engine::Button* claim = btn_claim.get()) claim->onClick().Add(this, &ClaimPanel::OnClickClaim);
}

void ClaimPanel::OnDestroy() {
    if (Instance.get() == this) Instance.Reset();
}

void ClaimPanel::Start() {
    auto list = SKUtils::JsonLoadList<TaskAwardData>(CLAIMAWARD, kMaxAwards);
    if (list.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    SetClaimPanel(list);
}

void ClaimPanel::SetClaimPanel(const std::vector<TaskAwardData>& list) {
    gameObject()->SetActive(true);
    SKUtils::JsonSave(CLAIMAWARD, list);
    GamePlayerPrefs::Save();
    engine::GameObject* model = model_awardItem.get();
    if (!model) return;
    // Items are shown and paid like every other award.
    for (const TaskAwardData& award : list) {
        // Beside the template, so the row that holds it lays the awards out.
        engine::Transform* parent = model->transform()->parent() ? model->transform()->parent() : transform();
        engine::GameObject* go = engine::Instantiate(model, parent);
        go->SetActive(true);
        AwardItem* item = go->GetComponent<AwardItem>();
        if (!item) item = go->AddComponent<AwardItem>();
        item->SetData(award);
        lis_AwardItems.emplace_back(item);
    }
}

void ClaimPanel::OnClickClaim() {
    // Each award leaves the stored list just before it is paid: a claim that stops halfway keeps
    // the awards not yet paid and pays none twice.
    std::vector<TaskAwardData> left;
    for (auto& ref : lis_AwardItems)
        if (AwardItem* item = ref.get()) left.push_back(item->taskAwardData);
    for (auto& ref : lis_AwardItems) {
        AwardItem* item = ref.get();
        if (!item) continue;
        left.erase(left.begin());
        if (left.empty())
            GamePlayerPrefs::DeleteKey(CLAIMAWARD);
        else
            SKUtils::JsonSave(CLAIMAWARD, left);
        GamePlayerPrefs::Save();
        item->GetAward();
        engine::World::Destroy(item->gameObject());
    }
    lis_AwardItems.clear();
    gameObject()->SetActive(false);
}

void ClaimPanel::Update() {
    // Debug hook: pays every pending award again (keys are live only with --debug-keys).
    if (!engine::Input::GetKeyDown("f")) return;
    for (auto& ref : lis_AwardItems)
        if (AwardItem* item = ref.get()) item->GetAward();
}

}  // namespace grove
