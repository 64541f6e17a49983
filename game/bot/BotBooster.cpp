/*
 * Chooses the next tap that gets a buff switched on: open the list, tap the buff, fold the list.
 * NextTap only proposes a point and notes its step in next_; Tapped makes that step the last one
 * done and sets the time of the next look. A proposal that is not carried out therefore changes
 * nothing and is worked out again on the next call.
 */
#include "game/bot/BotBooster.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/boosts/BtnBuffPanel.h"
#include "game/boosts/BuffItem.h"
#include "game/config/BuffTemplate.h"
#include "game/config/CurrencyTypes.h"
#include "game/save/MoneyManager.h"
#include "game/world/Buff.h"

namespace grove {

// The order of the list is the order of preference, and the first usable buff wins. A cooling buff
// without a template has no known price and is passed over.
BuffItem* BotBooster::Usable(const BtnBuffPanel& panel) {
    MoneyManager* money = MoneyManager::Instance();
    int diamonds = money ? money->GetMoney(MoneyType::Diamond).i_Count : 0;
    for (const engine::Ref<BuffItem>* ref :
         {&panel.buff_DoubleSeeds, &panel.buff_RapidBushes, &panel.buff_Giant}) {
        BuffItem* buff = ref->get();
        if (!buff || !buff->IsUnlocked() || Buff::IsActive(buff->buffType)) continue;
        if (!Buff::IsCooling(buff->buffType)) {
            // Free: the item must show it (its flag is cleared a tick after a cool-down ends).
            if (buff->go_Free && buff->go_Free->activeSelf()) return buff;
            continue;
        }
        if (buff->buffTemp && diamonds >= buff->buffTemp->DiamondPrice) return buff;
    }
    return nullptr;
}

std::optional<glm::vec2> BotBooster::NextTap(double now) {
    if (now < nextLook_) return std::nullopt;
    if (!panel_) panel_ = engine::SceneManager::FindObjectOfType<BtnBuffPanel>();
    BtnBuffPanel* panel = panel_.get();
    engine::GameObject* list = panel ? panel->go_Panel.get() : nullptr;
    BuffItem* buff = panel ? Usable(*panel) : nullptr;
    if (list && list->activeSelf()) {
        // Opened for a buff: tap it; otherwise (tapped, or open for no reason) fold the list.
        if (step_ == Step::Open && buff) {
            next_ = Step::Buff;
            return engine::CanvasRenderer::ToScreen(buff->transform()->position());
        }
        // After a buff tap the list is folded even if another buff is usable; that one waits for
        // the next round.
        next_ = Step::Fold;
        return BesideList(*list);
    }
    if (!buff || !list || !panel->btn_self) {
        nextLook_ = now + kLookEvery;
        return std::nullopt;
    }
    next_ = Step::Open;
    return engine::CanvasRenderer::ToScreen(panel->btn_self->transform()->position());
}

// For example, opening at 10.0 allows the buff tap at 10.2 and the fold at 10.4, and the next look
// comes at 12.4.
void BotBooster::Tapped(double now) {
    step_ = next_;
    // Open, buff and fold follow each other quickly; then a pause before the next look.
    nextLook_ = now + (step_ == Step::Fold ? kLookEvery : 0.2);
}

glm::vec2 BotBooster::BesideList(const engine::GameObject& list) {
    auto corners = list.transformAs<engine::RectTransform>()->GetWorldCorners();
    // Corners 1 and 2 are the top edge, 0 and 3 the bottom one; the point lies 40 units outside
    // the middle of either.
    glm::vec3 top = (corners[1] + corners[2]) * 0.5f, bottom = (corners[0] + corners[3]) * 0.5f;
    glm::vec2 above = engine::CanvasRenderer::ToScreen(top + glm::vec3(0, 40, 0));
    // Screen y grows downwards from the top, so zero or less would miss the screen.
    if (above.y > 0) return above;
    return engine::CanvasRenderer::ToScreen(bottom - glm::vec3(0, 40, 0));
}

}  // namespace grove
