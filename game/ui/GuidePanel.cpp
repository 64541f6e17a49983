#include "game/ui/GuidePanel.h"

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/save/Archives.h"

namespace grove {

void GuidePanel::Init() {
    Instance = this;
    gameObject()->SetActive(false);
}

void GuidePanel::StartGuide(engine::Button* btn) {
    if (b_Guideing || !btn) return;
    b_Guideing = true;
    gameObject()->SetActive(true);
    guide_model = btn;
    engine::GameObject* copy = engine::Instantiate(btn->gameObject(), transform(), false);
    // The copy keeps the button's size wherever the overlay puts it.
    auto* source = btn->gameObject()->transformAs<engine::RectTransform>();
    if (auto* rect = copy->transformAs<engine::RectTransform>(); rect && source) {
        glm::vec2 size = source->rect().size();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta(size);
    }
    copy->transform()->SetLocalScale(btn->transform()->lossyScale() / transform()->lossyScale());
    auto* button = copy->GetComponent<engine::Button>();
    guide_btn = button;
    button->onClick().Clear();
    button->ShareOnClick(*btn);
    btn->onClick().Add(this, &GuidePanel::CleanGuide);
    if (engine::GameObject* finger = go_Finger.get()) finger->transform()->SetAsLastSibling();
    Follow();
}

void GuidePanel::Follow() {
    engine::Button* model = guide_model.get();
    engine::Button* copy = guide_btn.get();
    if (!model || !copy) return;
    glm::vec3 at = model->transform()->position();
    copy->transform()->SetPosition(at);
    if (engine::GameObject* finger = go_Finger.get()) finger->transform()->SetPosition(at);
}

void GuidePanel::Update() {
    Follow();
}

void GuidePanel::CleanGuide() {
    b_Guideing = false;
    if (engine::Button* model = guide_model.get()) model->onClick().Remove(this, &GuidePanel::CleanGuide);
    if (engine::Button* copy = guide_btn.get()) engine::World::Destroy(copy->gameObject());
    guide_btn.Reset();
    guide_model.Reset();
    Archives::AddArchiveCount(ArchivesType::Guide, 1, "null");
    gameObject()->SetActive(false);
}

void GuidePanel::RemapRefs(const engine::CloneMap& map) {
    map.Remap(go_Finger);
    map.Remap(guide_model);
    map.Remap(guide_btn);
}

}  // namespace grove
