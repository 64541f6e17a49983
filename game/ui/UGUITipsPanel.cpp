/*
 * Shows short popup messages over the game. The Popup functions create a panel from a prefab, or
 * take the shared one still alive, and fill it in. Restart lets a tip stay for a while and then
 * plays its closing animation, while the top banner works through a queue of entries instead. The
 * callbacks registered in Start finish the job: they destroy the tip or move the banner on, and a
 * shared panel's reference is cleared first so that the next popup builds a new one.
 */
#include "game/ui/UGUITipsPanel.h"
#include "game/config/SKUtilsText.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/SKUtils.h"
#include "game/services/OrbUtils.h"
#include "game/ui/AnimatorEvent.h"
#include "game/ui/UGUIAtlas.h"

namespace grove {
namespace {
constexpr const char* kTop = "UICanva/Canvas_Top";
constexpr const char* kTipsParent = "UICanva/Canvas_Top/TipsParent";
constexpr const char* kTopParent = "UICanva/Canvas_Top/TopParent";
// Names the delayed call, so that Restart can cancel one still pending.
constexpr const char* kOpenAnimator = "OpenAnimator";
}  // namespace

UGUITipsPanel* UGUITipsPanel::Create(const std::string& path, const std::string& parentPath) {
    engine::GameObject* parent = engine::SceneManager::Find(parentPath);
    // A missing parent does not stop the creation; null is passed on as the parent.
    engine::GameObject* go = OrbUtils::InstantiateDump(path, parent ? parent->transform() : nullptr);
    return go ? go->AddComponent<UGUITipsPanel>() : nullptr;
}

void UGUITipsPanel::PopupForTemp(const std::string& key) {
    PopupTips(SKUtils::TempText(key), engine::Color::White());
}

void UGUITipsPanel::PopupUI(const std::string& txt) {
    PopupTips(txt, engine::Color::White());
}

void UGUITipsPanel::PopupTips(const std::string& txt, engine::Color color) {
    if (!mPopupTipsPanel) mPopupTipsPanel = Create(kTextTip, kTop);
    if (UGUITipsPanel* tip = mPopupTipsPanel.get()) tip->SetText(txt, color);
}

void UGUITipsPanel::PopupStarTips(const std::string& txt) {
    // Text and star tips share one reference, so while either is up the other's text goes into
    // that same panel.
    if (!mPopupTipsPanel) mPopupTipsPanel = Create(kStarTip, kTop);
    if (UGUITipsPanel* tip = mPopupTipsPanel.get()) tip->SetText(txt, engine::Color::White());
}

void UGUITipsPanel::PopupTips(int txt) {
    if (!mPopupScorePanel) mPopupScorePanel = Create(kScoreTip, kTipsParent);
    if (UGUITipsPanel* tip = mPopupScorePanel.get()) tip->SetScore(txt);
}

void UGUITipsPanel::PopupTips(const std::string& icon, const std::string& txt) {
    if (!mPopupTopIconPanel) {
        // Only a new banner shows its entry at once; with a banner already open the entry just
        // waits in the queue.
        mPopupTopIconPanel = Create(kTopBanner, kTopParent);
        if (UGUITipsPanel* tip = mPopupTopIconPanel.get()) tip->SetIconText(icon, txt);
    }
    // The entry on show is queued as well, because PopupNextTips drops the front before it looks
    // for the next. With A and then B, the first step removes A and shows B, and the second
    // empties the list and closes the banner.
    if (UGUITipsPanel* tip = mPopupTopIconPanel.get()) tip->lis_IconTipsData.push_back({icon, txt});
}

void UGUITipsPanel::PopupIconTips(const std::string& icon) {
    // No reference is kept, so each call gets its own panel and several can be up together.
    if (UGUITipsPanel* tip = Create(kIconTip, kTopParent)) tip->SetIcon(icon);
}

void UGUITipsPanel::PopupShotTips(const std::string& key, bool shot) {
    if (!mPopupHeadShotPanel) mPopupHeadShotPanel = Create(kHeadShotTip, kTop);
    if (UGUITipsPanel* tip = mPopupHeadShotPanel.get()) tip->SetHeadShot(key, shot);
}

void UGUITipsPanel::Start() {
    AnimatorEvent* events = gameObject()->GetComponent<AnimatorEvent>();
    if (!events) events = gameObject()->AddComponent<AnimatorEvent>();
    // Both callbacks are registered on every panel, because this one class serves the single tips
    // and the banner alike.
    events->SetCallBackEvent("DestroyTips", [this] { DestroyTipsUI(); });
    events->SetCallBackEvent("PopupNextTop", [this] { PopupNextTips(); });
}

engine::Animator* UGUITipsPanel::TakeAnimator() {
    if (!mAnimator) mAnimator = gameObject()->GetComponent<engine::Animator>();
    return mAnimator.get();
}

void UGUITipsPanel::Restart(float stay) {
    // A reused tip may already be playing its closing animation; this takes it out of that state.
    if (engine::Animator* an = TakeAnimator()) an->Play("NoState", 0);
    // Without the cancel, the earlier call would close the refreshed tip too soon. With a stay of
    // 2 seconds, a refresh at 1.5 moves the closing to 3.5.
    CancelInvoke(kOpenAnimator);
    Invoke(
        kOpenAnimator, [this] { OpenAnimator(); }, stay);
}

void UGUITipsPanel::SetSprite(const std::string& element, const std::string& sprite) {
    if (auto* image = OrbUtils::FindComponent<engine::Image>(gameObject(), element))
        image->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Game, sprite));
}

void UGUITipsPanel::SetText(const std::string& txt, engine::Color color) {
    Restart(kTextStay);
    if (auto* text = OrbUtils::FindComponent<engine::Text>(gameObject(), "Text")) {
        text->color = color;
        text->text = txt;
    }
}

void UGUITipsPanel::SetScore(int txt) {
    Restart(kScoreStay);
    std::string digits = std::to_string(txt);
    // The sprite is named after the last digit of the number: 7 picks "7".
    if (!digits.empty()) SetSprite("Num_0", digits.substr(digits.size() - 1));
}

void UGUITipsPanel::SetIconText(const std::string& icon, const std::string& txt) {
    // There is no Restart here, so no timed closing is set; the banner moves on when the
    // "PopupNextTop" callback comes.
    if (engine::Animator* an = TakeAnimator()) an->Play("popuptop", 0);
    SetSprite("Icon", icon);
    if (auto* text = OrbUtils::FindComponent<engine::Text>(gameObject(), "Text")) text->text = txt;
}

void UGUITipsPanel::SetIcon(const std::string& icon) {
    TakeAnimator();
    SetSprite("Icon", icon);
}

void UGUITipsPanel::SetHeadShot(const std::string& key, bool shot) {
    TakeAnimator();
    // The one key is both the sprite's name in the atlas and the string-table key of the label.
    SetSprite("icon", key);
    if (auto* text = OrbUtils::FindComponent<engine::Text>(gameObject(), "tx_tips"))
        SKUtils::SetTextFromTemp(text, key, false);
    if (engine::GameObject* head = OrbUtils::FindGameObjectByNameInAllChildren(gameObject(), "head"))
        head->SetActive(shot);
    Restart(kHeadShotStay);
}

void UGUITipsPanel::OpenAnimator() {
    if (engine::Animator* an = TakeAnimator()) an->Play("outtips", 0);
}

void UGUITipsPanel::PopupNextTips() {
    // The front is the entry that has just been shown, so it goes before the next one is read.
    if (!lis_IconTipsData.empty()) lis_IconTipsData.erase(lis_IconTipsData.begin());
    if (!lis_IconTipsData.empty()) {
        SetIconText(lis_IconTipsData.front().Icon, lis_IconTipsData.front().Txt);
        return;
    }
    if (mPopupTopIconPanel.get() == this) mPopupTopIconPanel.Reset();
    engine::World::Destroy(gameObject());
}

void UGUITipsPanel::DestroyTipsUI() {
    // Only the shared tip that is this one is forgotten: another tip leaving must not orphan a
    // text tip that is still showing.
    for (engine::Ref<UGUITipsPanel>* shared : {&mPopupTipsPanel, &mPopupHeadShotPanel, &mPopupScorePanel})
        if (shared->get() == this) shared->Reset();
    engine::World::Destroy(gameObject());
}

void UGUITipsPanel::RemapRefs(const engine::CloneMap& map) {
    map.Remap(mAnimator);
}

}  // namespace grove
