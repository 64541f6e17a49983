/*
 * Buys the cheapest offer by tapping through the shop windows, one small action per frame. Act
 * finishes a running drag first, then works in an open shop window, and otherwise taps the main
 * screen button that leads to one. Cheapest is asked again at each look, so a purchase or a change
 * in gold redirects the next step. Busy finds the window layer that OpenWindow reads, so it has to
 * run before Act can notice an open window. All waiting is counted in frames, through marks that
 * the methods share.
 */
#include "game/bot/BotShopper.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/config/CharacterGainTemplate.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/CharacterGains.h"
#include "game/rules/MaterialUpgrade.h"
#include "game/save/LargeNumberController.h"
#include "game/ui/ListScrollRect.h"
#include "game/upgrades/BtnCharacterPanel.h"
#include "game/upgrades/BtnUpgradePanel.h"
#include "game/upgrades/CharacterItem.h"
#include "game/upgrades/CharacterPanel.h"
#include "game/upgrades/UpgradeCanUp.h"
#include "game/upgrades/UpgradeItem.h"
#include "game/upgrades/UpgradePanel.h"

namespace grove {
namespace {

// The middle of an element on the screen, whatever its pivot.
glm::vec2 CentreOf(const engine::Transform& t) {
    // The midpoint of two opposite corners is the centre wherever the pivot sits.
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&t)) {
        auto corners = rect->GetWorldCorners();
        return engine::CanvasRenderer::ToScreen(0.5f * (corners[0] + corners[2]));
    }
    return engine::CanvasRenderer::ToScreen(t.position());
}

// The screen rectangle of a view as (top, bottom) in window pixels, y down.
glm::vec2 ScreenSpan(const engine::RectTransform& view) {
    auto corners = view.GetWorldCorners();
    float a = engine::CanvasRenderer::ToScreen(corners[0]).y,
          b = engine::CanvasRenderer::ToScreen(corners[1]).y;
    // Screen y runs downward, so the corners are sorted to put the top edge first.
    return {std::min(a, b), std::max(a, b)};
}

// A button the finger can reach: shown, and wholly within the list's view.
bool Reachable(const engine::Button* button, const engine::RectTransform* view) {
    if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return false;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(button->transform());
    // Without a view to compare with, being shown and interactable is enough; BuyUpgrade uses this
    // for the card outside the list.
    if (!view || !rect) return true;
    glm::vec2 span = ScreenSpan(*view), own = ScreenSpan(*rect);
    // In a view from 200 to 900, a button from 880 to 940 fails because its lower edge is cut off.
    return own.x >= span.x && own.y <= span.y;
}

}  // namespace

// Finds the lowest price among the upgrades, then lets the next gain compete with it. Both
// comparisons are strict, so the first of equal upgrades stays, and an upgrade at 100 wins over a
// gain at 100. The tree is meaningful only when the result is Pick::Upgrade; callers that need
// just the kind pass null.
BotShopper::Pick BotShopper::Cheapest(std::shared_ptr<TreeTemplate>* tree) {
    std::shared_ptr<TreeTemplate> bestTree;
    std::optional<Scientific> best;
    for (auto& offer : MaterialUpgrade::Offers()) {
        if (!best || LargeNumberController::CompareTheSize(offer.price, *best) < 0) {
            best = offer.price;
            bestTree = std::move(offer.tree);
        }
    }
    if (tree) *tree = bestTree;
    if (CharacterGains::CanBuyNext()) {
        // Next is dereferenced only after CanBuyNext has said yes.
        auto gain = CharacterGains::Price(*CharacterGains::Next());
        if (!best || LargeNumberController::CompareTheSize(*gain, *best) < 0) return Pick::Gain;
    }
    return best ? Pick::Upgrade : Pick::None;
}

engine::GameObject* BotShopper::OpenWindow() const {
    engine::GameObject* layer = windows_.get();
    if (!layer) return nullptr;
    for (engine::Transform* child : layer->transform()->children()) {
        engine::GameObject* go = child->gameObject();
        if (go->activeInHierarchy() &&
            (go->GetComponent<UpgradePanel>() || go->GetComponent<CharacterPanel>()))
            return go;
    }
    return nullptr;
}

bool BotShopper::Busy() {
    if (dragFrame_ >= 0) return true;
    // Looked up again whenever the kept reference no longer points to a live object.
    if (!windows_) windows_ = engine::SceneManager::Find("UICanva/Canvas_Open");
    return OpenWindow() != nullptr;
}

// During a pause the answer is no without a new look; otherwise it may be up to kLookFrames old.
bool BotShopper::WantsToShop(int frame) {
    if (frame < pauseUntil_) return false;
    // Looked at a few times a second: the prices and the gold change no faster than that matters.
    if (frame >= nextWant_) {
        nextWant_ = frame + kLookFrames;
        wants_ = Cheapest(nullptr) != Pick::None;
    }
    return wants_;
}

void BotShopper::Act(int frame, const TapFn& tap) {
    frame_ = frame;
    // A drag has already sent PointerDown, so it runs to its PointerUp before any tap is
    // considered.
    if (dragFrame_ >= 0) return DragStep();
    if (engine::GameObject* window = OpenWindow()) return ActInWindow(*window, frame, tap);
    if (frame < nextLook_) return;
    nextLook_ = frame + kLookFrames;
    engine::Button* button = nullptr;
    switch (Cheapest(nullptr)) {
        case Pick::Upgrade:
            if (BtnUpgradePanel* upgrade = BtnUpgradePanel::Instance.get()) button = upgrade->btn_self.get();
            break;
        case Pick::Gain:
            if (auto* character = engine::SceneManager::FindObjectOfType<BtnCharacterPanel>())
                button = character->btn_self.get();
            break;
        case Pick::None:
            break;
    }
    // A missing or hidden button, or nothing to buy, starts a pause that WantsToShop respects, so
    // the bot can do other things.
    if (button && button->gameObject()->activeInHierarchy())
        tap(CentreOf(*button->transform()));
    else
        pauseUntil_ = frame + kPauseFrames;
}

void BotShopper::ActInWindow(engine::GameObject& window, int frame, const TapFn& tap) {
    // A window not seen before starts its own settling clock and clears the closing mark left by
    // the last one.
    if (seen_.get() != &window) {
        seen_ = &window;
        seenSince_ = frame;
        closing_ = false;
        return;
    }
    if (frame - seenSince_ < kSettleFrames || frame < nextLook_) return;
    // After a close tap the window gets kSettleFrames to go away before it is touched again.
    if (closing_ && frame < closedAt_ + kSettleFrames) return;
    nextLook_ = frame + kLookFrames;
    if (frame - seenSince_ > kGiveUpFrames) return Close(window, tap);
    std::shared_ptr<TreeTemplate> tree;
    Pick pick = Cheapest(&tree);
    // The cheapest pick must belong to this window. If it belongs to the other one, or there is
    // none, this window is closed and a later Act opens the right one.
    if (pick == Pick::Upgrade && window.GetComponent<UpgradePanel>()) return BuyUpgrade(window, tree, tap);
    if (pick == Pick::Gain && window.GetComponent<CharacterPanel>()) return BuyGain(window, tap);
    Close(window, tap);
    pauseUntil_ = frame + kPauseFrames;
}

void BotShopper::BuyUpgrade(engine::GameObject& window, const std::shared_ptr<TreeTemplate>& tree,
                            const TapFn& tap) {
    // Tries the card first, then a row already in view, and drags only when neither can be tapped.
    auto* panel = window.GetComponent<UpgradePanel>();
    if (UpgradeCanUp* card = panel->upgradeCanUp.get(); card && card->gameObject()->activeInHierarchy() &&
                                                        card->propUIData == tree &&
                                                        Reachable(card->btn_upgrade.get(), nullptr))
        return tap(CentreOf(*card->btn_upgrade->transform()));
    ListScrollRect* list = panel->scrollRect.get();
    engine::RectTransform* view = list ? list->mRectScrollRect.get() : nullptr;
    for (auto& [index, ref] : panel->mDic_UpgradeItem)
        if (UpgradeItem* row = ref.get();
            row && row->propUIData == tree && Reachable(row->btn_upgrade.get(), view))
            return tap(CentreOf(*row->btn_upgrade->transform()));
    // Out of view: drag the list toward the row.
    auto at = std::find(panel->lis_TreeTemps.begin(), panel->lis_TreeTemps.end(), tree);
    engine::RectTransform* content = list ? list->mRectSelf.get() : nullptr;
    // Nothing can be dragged to here, so the look ends without action; kGiveUpFrames still bounds
    // the stay in the window.
    if (!view || !content || at == panel->lis_TreeTemps.end()) return;
    int index = static_cast<int>(at - panel->lis_TreeTemps.begin());
    // delta is how far the content must move in its own units, y up. scale turns it into pixels,
    // and the sign flips because screen y runs down. For a view 500 units high on 1000 pixels, a
    // delta of 100 gives a drag of -200. A delta of 600 would give -1200 and is cut to -400; later
    // looks drag the rest.
    float delta = list->GetAnchoredPositionByDataIndex(index, true).y - content->anchoredPosition().y;
    glm::vec2 span = ScreenSpan(*view);
    float scale = (span.y - span.x) / std::max(view->rect().height, 1.0f);
    float reach = 0.4f * (span.y - span.x);
    StartDrag(*view, std::clamp(-delta * scale, -reach, reach));
}

void BotShopper::BuyGain(engine::GameObject& window, const TapFn& tap) {
    auto* panel = window.GetComponent<CharacterPanel>();
    auto next = CharacterGains::Next();
    ListScrollRect* list = panel->scrollRect.get();
    engine::RectTransform* view = list ? list->mRectScrollRect.get() : nullptr;
    for (auto& [index, ref] : panel->mDic_QualityItem)
        if (CharacterItem* item = ref.get();
            item && item->temp_gainData == next && Reachable(item->btn_Upgrade.get(), view))
            return tap(CentreOf(*item->btn_Upgrade->transform()));
    // The window centres the next step by itself; it is waited for.
}

void BotShopper::Close(engine::GameObject& window, const TapFn& tap) {
    engine::Button* close = nullptr;
    if (auto* upgrade = window.GetComponent<UpgradePanel>()) close = upgrade->btn_close.get();
    if (auto* character = window.GetComponent<CharacterPanel>()) close = character->btn_close.get();
    // Without a close button nothing is tapped and closing_ is left as it was.
    if (!close) return;
    closing_ = true;
    closedAt_ = frame_;
    tap(CentreOf(*close->transform()));
}

void BotShopper::StartDrag(const engine::RectTransform& view, float dy) {
    glm::vec2 span = ScreenSpan(view);
    glm::vec2 centre = CentreOf(view);
    // The stroke is centred on the view: with a span of 200 to 1200 and dy of -400 it runs from
    // 900 to 500. Together with the limit in BuyUpgrade this keeps both ends inside the list.
    dragFrom_ = {centre.x, 0.5f * (span.x + span.y) - 0.5f * dy};
    dragTo_ = dragFrom_ + glm::vec2(0, dy);
    dragFrame_ = 0;
    engine::Input::PointerDown(dragFrom_);
}

// With kDragFrames at 12, steps 1 to 12 move, 13 to 24 hold still and 25 lifts. Setting dragFrame_
// back to -1 lets Act look at the window again.
void BotShopper::DragStep() {
    ++dragFrame_;
    if (dragFrame_ <= kDragFrames) {
        float t = static_cast<float>(dragFrame_) / static_cast<float>(kDragFrames);
        engine::Input::PointerMove(glm::mix(dragFrom_, dragTo_, t));
    } else if (dragFrame_ <= 2 * kDragFrames) {
        // Held still before lifting, so the list does not coast past the row.
        engine::Input::PointerMove(dragTo_);
    } else {
        engine::Input::PointerUp(dragTo_);
        dragFrame_ = -1;
    }
}

}  // namespace grove
