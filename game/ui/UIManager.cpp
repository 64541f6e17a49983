#include "game/ui/UIManager.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/config/StringTemplate.h"
#include "game/services/OrbUtils.h"
#include "game/ui/UGUIAtlas.h"

namespace grove {
namespace {
// A little under one step, so float sums of steps still hide on the step they should.
constexpr float kMaskTolerance = 1e-4f;
}  // namespace

void UIManager::Awake() {
    go_ScreenMask = FindMask();
}

engine::GameObject* UIManager::FindMask() {
    if (!go_ScreenMask)
        go_ScreenMask =
            engine::SceneManager::FindInChildren(engine::SceneManager::Find("UICanva"), "ScreenMask");
    return go_ScreenMask.get();
}

engine::GameObject* UIManager::CreatePanelObject(const std::string& path, engine::Transform* parent) {
    PoolManager* pool = PoolManager::Instance();
    engine::GameObject* go = pool ? pool->CreatePool(path, parent) : nullptr;
    if (go) Localise(go);
    return go;
}

void UIManager::Localise(engine::GameObject* root) {
    OrbUtils::LocaliseTexts(root);
    for (engine::Image* image : root->GetComponentsInChildren<engine::Image>(true)) {
        const std::string& name = image->gameObject()->name();
        if (!name.starts_with('@')) continue;
        if (auto entry = StringTemplate::Tem(name))
            image->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Game, entry->text));
    }
}

void UIManager::Close(UITool* t, CloseType type, std::function<void()> tweencallback, float duration,
                      engine::Ease ease, float delay) {
    if (t) duration = t->StartClose(type, std::move(tweencallback), duration, ease, delay);
    ShowMaskTime(duration);
}

void UIManager::ShowMaskTime(float time) {
    if (maskRunning_) {
        f_MaskTime = std::max(f_MaskTime, time);
        return;
    }
    f_MaskTime = time;
    if (engine::GameObject* mask = FindMask()) mask->SetActive(true);
    maskRunning_ = true;
    InvokeRepeating(
        "UpdateMaskTime", [this] { UpdateMaskTime(); }, 0.0f, kMaskStep);
}

void UIManager::UpdateMaskTime() {
    // The first step comes at once, so the time is counted down after the test: the mask stays
    // for the whole time asked, rounded up to a step.
    if (f_MaskTime <= kMaskTolerance) {
        if (engine::GameObject* mask = FindMask()) mask->SetActive(false);
        maskRunning_ = false;
        CancelInvoke("UpdateMaskTime");
        return;
    }
    f_MaskTime -= kMaskStep;
}

}  // namespace grove
