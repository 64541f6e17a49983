#include "game/ui/UITool.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace grove {

void UITool::Awake() {
    if (engine::GameObject* canvas = engine::SceneManager::Find("Canvas")) {
        mScaler = canvas->transformAs<engine::RectTransform>();
        if (engine::GameObject* cut = engine::SceneManager::FindInChildren(canvas, "CutScreen"))
            mCutScreen = cut->GetComponent<engine::CanvasGroup>();
    }
    mGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!mGroup) mGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    transform()->SetLocalPosition({0, 0, 0});
    SuperOnAwake();
}

void UITool::Start() {
    SuperOnStart();
}

void UITool::SetStartPosition(int StartPos) {
    float height = 0;
    if (engine::RectTransform* scaler = mScaler.get()) height = scaler->rect().height;
    transform()->SetLocalPosition({0, height * static_cast<float>(StartPos), 0});
}

void UITool::SetTouchSwitch(bool isOpen) {
    if (engine::CanvasGroup* g = mGroup.get()) g->blocksRaycasts = isOpen;
}

void UITool::DirectDestroy() {
    if (!gameObject() || gameObject()->isDestroying()) return;
    if (ED_OnCloseSelf) {
        ED_Void fired = ED_OnCloseSelf;
        ED_OnCloseSelf.Clear();
        fired.Invoke();
    }
    engine::World::Destroy(gameObject());
}

void UITool::RemapRefs(const engine::CloneMap& map) {
    map.Remap(mGroup);
    map.Remap(mScaler);
    map.Remap(mCutScreen);
}

}  // namespace grove
