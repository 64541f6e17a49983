/*
 * Runs one guide at a time: StartGuide builds the copy of the button, Update keeps copy, finger
 * and tip on the real one, and CleanGuide takes everything down. The Guide count in Archives links
 * the steps, as it picks the tip at the start and goes up by one at the end. Init has to run
 * first, to publish Instance and hide the overlay.
 */
#include "game/ui/GuidePanel.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/StringTemplate.h"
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
        // With both anchors on one point the size delta is the whole size, whatever the overlay
        // measures.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta(size);
    }
    // Dividing by the overlay's scale keeps the size seen on screen: a button at world scale 2
    // under an overlay at 0.5 gets a local scale of 4.
    copy->transform()->SetLocalScale(btn->transform()->lossyScale() / transform()->lossyScale());
    auto* button = copy->GetComponent<engine::Button>();
    guide_btn = button;
    // Cleared while the list is still the copy's own; after ShareOnClick this would empty the real
    // button's list.
    button->onClick().Clear();
    button->ShareOnClick(*btn);
    // Added to the shared list, so a tap on either button ends the guide.
    btn->onClick().Add(this, &GuidePanel::CleanGuide);
    if (engine::GameObject* finger = go_Finger.get()) finger->transform()->SetAsLastSibling();
    ShowTip(Archives::GetArchiveCount(ArchivesType::Guide, 0));
    Follow();
}

std::string GuidePanel::TipKey(int step) {
    return "@Guide_" + std::to_string(step);
}

void GuidePanel::ShowTip(int step) {
    engine::GameObject* tip = go_Tip.get();
    if (!tip) return;
    auto entry = StringTemplate::Tem(TipKey(step));
    tip->SetActive(entry != nullptr);
    // A step without an entry in the string table runs with the finger alone.
    if (!entry) return;
    if (engine::Text* text = tx_Tip.get()) text->text = entry->text;
    tip->transform()->SetAsLastSibling();
}

void GuidePanel::Follow() {
    engine::Button* model = guide_model.get();
    engine::Button* copy = guide_btn.get();
    if (!model || !copy) return;
    glm::vec3 at = model->transform()->position();
    copy->transform()->SetPosition(at);
    if (engine::GameObject* finger = go_Finger.get()) finger->transform()->SetPosition(at);
    engine::GameObject* tip = go_Tip.get();
    auto* overlay = gameObject()->transformAs<engine::RectTransform>();
    auto* box = tip ? tip->transformAs<engine::RectTransform>() : nullptr;
    auto* button = copy->gameObject()->transformAs<engine::RectTransform>();
    if (!box || !overlay || !button || !tip->activeSelf()) return;
    // In the overlay's own units: above a button in the lower half, below one in the upper half,
    // and never past the overlay's sides.
    engine::Rect area = overlay->rect();
    glm::vec2 size = box->rect().size();
    glm::vec2 local(transform()->InverseTransformPoint(at));
    float half = 0.5f * button->rect().height * button->localScale().y;
    float side = local.y < area.center().y ? 1.0f : -1.0f;
    // Measured between centres: a button 100 high and a tip 60 high lie 50 + 90 + 30 = 170 apart.
    glm::vec2 place{local.x, local.y + side * (half + kTipGap + 0.5f * size.y)};
    float lo = area.xMin() + 0.5f * size.x, hi = area.xMax() - 0.5f * size.x;
    // std::clamp needs lo <= hi, so a tip wider than the overlay is centred instead.
    place.x = lo <= hi ? std::clamp(place.x, lo, hi) : area.center().x;
    box->SetLocalPosition({place, 0});
}

void GuidePanel::Update() {
    Follow();
}

void GuidePanel::CleanGuide() {
    b_Guideing = false;
    // Without this, later ordinary taps on the button would go on counting guide steps.
    if (engine::Button* model = guide_model.get()) model->onClick().Remove(this, &GuidePanel::CleanGuide);
    if (engine::Button* copy = guide_btn.get()) engine::World::Destroy(copy->gameObject());
    guide_btn.Reset();
    guide_model.Reset();
    if (engine::GameObject* tip = go_Tip.get()) tip->SetActive(false);
    Archives::AddArchiveCount(ArchivesType::Guide, 1, "null");
    gameObject()->SetActive(false);
}

void GuidePanel::RemapRefs(const engine::CloneMap& map) {
    map.Remap(go_Finger);
    map.Remap(go_Tip);
    map.Remap(tx_Tip);
    map.Remap(guide_model);
    map.Remap(guide_btn);
}

}  // namespace grove
