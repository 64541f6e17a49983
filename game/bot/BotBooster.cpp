#include "game/bot/BotBooster.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Selectable.h"
#include "game/boosts/BtnBuffPanel.h"
#include "game/boosts/BuffItem.h"
#include "game/config/BuffTemplate.h"
#include "game/config/CurrencyTypes.h"
#include "game/save/MoneyManager.h"
#include "game/world/Buff.h"

namespace grove {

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
    if (!panel) {
        nextLook_ = now + kLookEvery;
        return std::nullopt;
    }
    BuffItem* buff = Usable(*panel);
    engine::GameObject* list = panel->go_Panel.get();
    if (!buff || !list) {
        nextLook_ = now + kLookEvery;
        return std::nullopt;
    }
    // The list first, the buff once it is open.
    listTapped_ = !list->activeSelf();
    engine::Transform* at =
        listTapped_ ? (panel->btn_self ? panel->btn_self->transform() : nullptr) : buff->transform();
    if (!at) return std::nullopt;
    return engine::CanvasRenderer::ToScreen(at->position());
}

void BotBooster::Tapped(double now) {
    nextLook_ = now + (listTapped_ ? 0.2 : kLookEvery);
}

}  // namespace grove
