/*
 * Draws a joystick over the touch events of its base class and runs the beginner's tips beside it.
 * Touch down places the base and knob, and moves drag the knob within its limit. The tips go
 * forward through tip_: a drag reaches Tree and a PropCount change reaches Gather, while Update
 * keeps the hand, tip and tree mark in step. The listeners exist only while the Guide count was
 * zero at start and has not yet risen.
 */
#include "game/world/TouchPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/SKUtils.h"
#include "game/config/StringTemplate.h"
#include "game/save/Archives.h"
#include "game/world/MapManager.h"
#include "game/world/PlayerMove.h"
#include "game/world/Tree.h"

namespace grove {

void TouchPanel::Fade(float from, float to) {
    engine::CanvasGroup* group = Group_Sight.get();
    if (!group) return;
    // A fade still running from the previous touch would go on writing alpha against the new one.
    engine::Tweens::Kill(group);
    group->alpha = from;
    engine::Tweens::Fade(group, to, kFadeSeconds).SetUpdate(true);
}

void TouchPanel::OnTouchDown(glm::vec2 screen, glm::vec2 uiPos) {
    TouchController::OnTouchDown(screen, uiPos);
    // Both parts start at the same point, so the knob is centred until the first move.
    for (engine::RectTransform* rect : {rect_bg.get(), rect_drag.get()})
        if (rect) rect->SetLocalPosition({uiPos, 0});
    Fade(0, 1);
}

void TouchPanel::OnTouchMove(glm::vec2 angle, glm::vec2 screen, glm::vec2 uiPos) {
    // Listeners see the knob where the previous move left it.
    TouchController::OnTouchMove(angle, screen, uiPos);
    if (b_Guide) Advance(Tip::Tree);
    engine::RectTransform* bg = rect_bg.get();
    engine::RectTransform* drag = rect_drag.get();
    if (!bg || !drag) return;
    glm::vec2 base(bg->localPosition());
    glm::vec2 offset = uiPos - base;
    float distance = glm::length(offset);
    // Shortens the offset but keeps its direction: (60, 80) has length 100, so with a limit of 50
    // it becomes (30, 40).
    if (distance > f_MaxDistance) offset *= f_MaxDistance / distance;
    drag->SetLocalPosition({base + offset, 0});
}

void TouchPanel::OnTouchUp(glm::vec2 screen, glm::vec2 uiPos) {
    TouchController::OnTouchUp(screen, uiPos);
    Fade(0, 0);
}

void TouchPanel::Update() {
    TouchController::Update();
    if (!b_Guide) return;
    // The hand should show exactly when no finger is down, so activeSelf equal to b_Down means it
    // is in the wrong state. SetActive is thus called only on a change.
    if (engine::GameObject* guide = go_Guide.get(); guide && guide->activeSelf() == b_Down)
        guide->SetActive(!b_Down);
    // The first tip goes with the hand; the later ones stay up while the character walks.
    bool tipShown = !b_Down || tip_ != Tip::Move;
    if (engine::GameObject* tip = go_GuideTip.get(); tip && tip->activeSelf() != tipShown)
        tip->SetActive(tipShown);
    PointAtTree();
}

void TouchPanel::PointAtTree() {
    engine::RectTransform* mark = rect_TreeMark.get();
    if (!mark) return;
    MapManager* map = MapManager::Current();
    PlayerMove* player = map ? map->Player() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    // Looks for a tree only while the Tree tip is current and everything needed for the projection
    // exists. In all other cases the result is null, which hides the mark below.
    Tree* tree = b_Guide && tip_ == Tip::Tree && player && camera && rectTransform
                     ? map->NearestRipeTree(player->transform()->position())
                     : nullptr;
    if (mark->gameObject()->activeSelf() != (tree != nullptr)) mark->gameObject()->SetActive(tree != nullptr);
    if (!tree) return;
    glm::vec2 at = SKUtils::WorldToUgui(*tree->gameObject(), *rectTransform, *camera);
    mark->SetLocalPosition({at.x, at.y + kTreeMarkLift, 0});
}

const char* TouchPanel::TipText(Tip tip) {
    switch (tip) {
        case Tip::Move:
            return "@Guide_Move";
        case Tip::Tree:
            return "@Guide_Tree";
        case Tip::Gather:
            return "@Guide_Gather";
    }
    return "";
}

TouchPanel::Tip TouchPanel::SavedTip() {
    int saved = GamePlayerPrefs::GetInt(kTipKey, 0);
    // Keeps the cast within the enum: a saved 5 becomes Gather and a saved -1 becomes Move.
    return static_cast<Tip>(std::clamp(saved, 0, static_cast<int>(Tip::Gather)));
}

void TouchPanel::Advance(Tip reached) {
    // Tips never go back. This also makes the call on every drag cheap, since the preference is
    // written only when a step is really reached.
    if (tip_ >= reached) return;
    tip_ = reached;
    GamePlayerPrefs::SetInt(kTipKey, static_cast<int>(reached));
    ShowTip();
}

void TouchPanel::ShowTip() {
    engine::Text* text = tx_GuideTip.get();
    if (!text) return;
    auto entry = StringTemplate::Tem(TipText(tip_));
    // A text key without an entry shows an empty tip.
    text->text = entry ? entry->text : "";
}

void TouchPanel::OnStackChanged() {
    // The first material gathered: a tree was walked into.
    Advance(Tip::Gather);
}

void TouchPanel::SuperOnStart() {
    // The tutorial is already over: hide its parts and return before any listener is added,
    // leaving b_Guide false.
    if (Archives::GetArchiveCount(ArchivesType::Guide, 0) != 0) {
        if (engine::GameObject* guide = go_Guide.get()) guide->SetActive(false);
        if (engine::GameObject* tip = go_GuideTip.get()) tip->SetActive(false);
        if (engine::RectTransform* mark = rect_TreeMark.get()) mark->gameObject()->SetActive(false);
        return;
    }
    b_Guide = true;
    guideListener_ = Archives::AddCallback(ArchivesType::Guide, Listener(this, &TouchPanel::OnGuideChanged));
    stackListener_ =
        Archives::AddCallback(ArchivesType::PropCount, Listener(this, &TouchPanel::OnStackChanged));
    listening_ = true;
    tip_ = SavedTip();
    ShowTip();
}

void TouchPanel::OnGuideChanged() {
    // A change that leaves the count at zero does not end the tutorial.
    if (Archives::GetArchiveCount(ArchivesType::Guide, 0) <= 0) return;
    b_Guide = false;
    if (engine::GameObject* guide = go_Guide.get()) guide->SetActive(false);
    if (engine::GameObject* tip = go_GuideTip.get()) tip->SetActive(false);
    if (engine::RectTransform* mark = rect_TreeMark.get()) mark->gameObject()->SetActive(false);
    StopListening();
}

// May be called repeatedly. The flag keeps a panel that never registered, or has already stopped,
// from removing keys it does not hold.
void TouchPanel::StopListening() {
    if (listening_) {
        Archives::RemoveCallback(ArchivesType::Guide, guideListener_);
        Archives::RemoveCallback(ArchivesType::PropCount, stackListener_);
    }
    listening_ = false;
}

void TouchPanel::OnDestroy() {
    StopListening();
}

void TouchPanel::RemapRefs(const engine::CloneMap& map) {
    TouchController::RemapRefs(map);
    map.Remap(Group_Sight);
    map.Remap(rect_PlayerPos);
    map.Remap(rect_bg);
    map.Remap(rect_drag);
    map.Remap(go_Guide);
    map.Remap(go_GuideTip);
    map.Remap(tx_GuideTip);
    map.Remap(rect_TreeMark);
}

}  // namespace grove
