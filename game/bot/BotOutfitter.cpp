/*
 * Plans one move per call for the bot's equipment care and hands it back as a place to tap,
 * sending no input itself. Next looks at the topmost open window, lets the matching handler choose
 * the move, and opens the equipment window when a visit is due and there is work. The handlers
 * store no plan: they work it out again from EquipManager on each call, so a finished step shows
 * up as changed game state. Next sets now_ before anything else because Finish reads it, and it
 * keeps the counters that bound taps and opening tries.
 */
#include "game/bot/BotOutfitter.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/bot/BotScreen.h"
#include "game/equip/BtnBarEquip.h"
#include "game/equip/BtnEquipPanel.h"
#include "game/equip/EquipDataPanel.h"
#include "game/equip/EquipItem.h"
#include "game/equip/EquipPanel.h"
#include "game/equip/MergePanel.h"
#include "game/equip/SalvagePanel.h"
#include "game/rules/EquipManager.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/ui/UIManager.h"

namespace grove {
namespace {

using Item = EquipManager::Item;

// Quality decides first and level only breaks ties, so quality 3 at level 1 comes before quality 2
// at level 9. Two items equal in both come before neither, which keeps Better from swapping the
// worn item for an equal one.
bool Before(const Item& a, const Item& b) {
    return a->quality != b->quality ? a->quality > b->quality : a->level > b->level;
}

// The best owned item of a kind, when it beats the worn one.
Item Better(EquipManager& equip, EquipType type) {
    Item best;
    for (const Item& d : equip.GetEquipByType(type))
        if (!best || Before(d, best)) best = d;
    Item worn;
    equip.GetUseingEquipItem(type, worn);
    // With nothing worn, the best owned item wins outright; null means there is nothing to change
    // for this kind.
    if (!best || (worn && !Before(best, worn))) return nullptr;
    return best;
}

// Three items of one kind and quality below the top, the worn one among them when it qualifies.
std::vector<Item> Triple(EquipManager& equip) {
    for (int k = 0; k < static_cast<int>(EquipType::Quantity); ++k) {
        EquipType type = static_cast<EquipType>(k);
        Item worn;
        equip.GetUseingEquipItem(type, worn);
        // The top quality is left out: with five qualities, q runs from 0 to 3.
        for (int q = 0; q + 1 < EquipManager::QualityCount(); ++q) {
            std::vector<Item> same;
            for (const Item& d : equip.GetEquipByType(type))
                if (d->quality == q) same.push_back(d);
            if (same.size() < 3) continue;
            // The worn item sorts to the front and the rest follow by level, so the cut to three
            // keeps the worn one and the two highest others. The stable sort leaves ties in list
            // order, which matters because InMergePanel computes the triple anew for each tap and
            // must meet the same three.
            std::stable_sort(same.begin(), same.end(), [&](const Item& a, const Item& b) {
                return (a == worn) != (b == worn) ? a == worn : Before(a, b);
            });
            same.resize(3);
            return same;
        }
    }
    return {};
}

Item Upgradable(EquipManager& equip) {
    for (int k = 0; k < static_cast<int>(EquipType::Quantity); ++k) {
        Item worn;
        if (equip.GetUseingEquipItem(static_cast<EquipType>(k), worn) && EquipManager::CanUpgrade(*worn))
            return worn;
    }
    return nullptr;
}

// Makes the same three checks that InEquipPanel acts on, so the window is not opened when there is
// nothing to do in it.
bool Work(EquipManager& equip) {
    for (int k = 0; k < static_cast<int>(EquipType::Quantity); ++k)
        if (Better(equip, static_cast<EquipType>(k))) return true;
    return !Triple(equip).empty() || Upgradable(equip);
}

// The newest open window under `layer` as a T, or null.
template <class T>
T* Window(engine::GameObject* layer) {
    if (!layer) return nullptr;
    const auto& children = layer->transform()->children();
    // The newest window is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* go = (*it)->gameObject();
        // Closing or hidden windows are passed over. The first one left decides the result: if it
        // has no T, the answer is null even when a T lies beneath it.
        if (go->isDestroying() || !go->activeSelf()) continue;
        return go->GetComponent<T>();
    }
    return nullptr;
}

BotOutfitter::Move TapOn(const engine::Transform* t) {
    // A missing target still holds the finger but taps nothing, and Next does not count it as a
    // tap.
    if (!t) return {true, std::nullopt};
    return {true, ScreenOf(*t)};
}

// Taps a tile of a scrolled list, scrolling it into view first.
BotOutfitter::Move TapTile(EquipItem& tile) {
    auto* view = tile.gameObject()->GetComponentInParent<engine::ScrollRect>();
    auto* viewport = view ? view->viewRect() : nullptr;
    auto* content = view ? view->content.get() : nullptr;
    if (viewport && content) {
        engine::Rect port = viewport->rect();
        float top = viewport->TransformPoint({0, port.yMax(), 0}).y;
        float bottom = viewport->TransformPoint({0, port.yMin(), 0}).y;
        float y = tile.transform()->position().y;
        if (y > top || y < bottom) {
            // The scroll position runs from 1 at the top to 0 at the bottom, and the tile is aimed
            // at the middle of the view. With a view of 400, content of 1000 and a tile 500 down,
            // it is 1 - (500 - 200) / 600 = 0.5. Tiles near either end are clamped.
            float height = content->rect().height - port.height;
            float fromTop = -tile.transform()->localPosition().y;
            if (height > 0)
                view->SetVerticalNormalizedPosition(
                    std::clamp(1.0f - (fromTop - port.height / 2) / height, 0.0f, 1.0f));
            // Only scrolls in this call; a later call finds the tile in view and taps it.
            return {true, std::nullopt};
        }
    }
    return TapOn(tile.transform());
}

}  // namespace

BotOutfitter::Move BotOutfitter::Finish(const engine::Button* closeButton) {
    // Measured from the now_ of the current Next call, so the pause starts with the closing tap.
    nextVisit_ = now_ + kVisitEvery;
    taps_ = 0;
    return TapOn(closeButton ? closeButton->transform() : nullptr);
}

BotOutfitter::Move BotOutfitter::Next(double now) {
    now_ = now;
    EquipManager* equip = EquipManager::Instance();
    if (!equip) return {};
    // Looked up by path once, then kept while it lives.
    if (!windows_) windows_ = engine::SceneManager::Find("UICanva/Canvas_Open");
    engine::GameObject* layer = windows_.get();
    // No taps go out while the mask runs; the finger is held only if a window is on top.
    if (UIManager* ui = UIManager::Instance(); ui && ui->maskRunning())
        return {Window<UITool>(layer) != nullptr, {}};
    // Each test looks at the same topmost window. The salvage window is just closed, and a UITool
    // window of another kind leaves the move empty, so the bot keeps its finger.
    Move move;
    if (auto* data = Window<EquipDataPanel>(layer))
        move = InDataPanel(*data);
    else if (auto* merge = Window<MergePanel>(layer))
        move = InMergePanel(*merge);
    else if (auto* salvage = Window<SalvagePanel>(layer))
        move = TapOn(salvage->btn_close ? salvage->btn_close->transform() : nullptr);
    else if (auto* panel = Window<EquipPanel>(layer))
        move = InEquipPanel(*panel);
    else if (now >= nextVisit_ && !Window<UITool>(layer)) {
        BtnEquipPanel* button = BtnEquipPanel::Instance.get();
        bool ready =
            button && button->btn_self && PlayerLevelManager::GetPlayerLevel() >= button->unlock_level;
        // A press the game did not take is tried again a few times.
        if (!ready || !Work(*equip) || ++opens_ > kOpenTries) {
            // opens_ only grows when the button is ready and there is work. Ten tries tap the
            // button; the eleventh gives up until the next visit.
            nextVisit_ = now + kVisitEvery;
            opens_ = 0;
            return {};
        }
        return TapOn(button->btn_self->transform());
    }
    // Waiting and scrolling end here, so only real taps use up the visit's allowance.
    if (!move.tap) return move;
    opens_ = 0;
    if (++taps_ > kTapsPerVisit) {
        // Something did not take: close what is open and come back later.
        if (auto* window = Window<UITool>(layer)) window->DirectDestroy();
        nextVisit_ = now + kVisitEvery;
        taps_ = 0;
        return {};
    }
    return move;
}

// Wearing comes first, then merging, then upgrading, so blueprints and gold go to items that are
// already the best choice. A better item without a tile in the list is skipped and the search goes
// on.
BotOutfitter::Move BotOutfitter::InEquipPanel(EquipPanel& panel) {
    EquipManager& equip = *EquipManager::Instance();
    for (int k = 0; k < static_cast<int>(EquipType::Quantity); ++k)
        if (Item better = Better(equip, static_cast<EquipType>(k)))
            for (auto& ref : panel.equipItems)
                if (EquipItem* tile = ref.get(); tile && tile->equipData == better) return TapTile(*tile);
    if (!Triple(equip).empty()) return TapOn(panel.btn_Merge ? panel.btn_Merge->transform() : nullptr);
    if (Item up = Upgradable(equip))
        for (auto& ref : panel.Btn_Equips)
            if (BtnBarEquip* slot = ref.get(); slot && slot->equipItem && slot->equipItem->equipData == up)
                return TapOn(slot->equipItem->transform());
    return Finish(panel.btn_close.get());
}

BotOutfitter::Move BotOutfitter::InDataPanel(EquipDataPanel& panel) {
    EquipManager& equip = *EquipManager::Instance();
    const Item& d = panel.equipData;
    // Equips only the very item Better names. Once it is worn this test fails, and the next call
    // upgrades it or closes the panel.
    if (d && !equip.IsUseing(*d) && Better(equip, d->equipType()) == d)
        return TapOn(panel.btn_Equip ? panel.btn_Equip->transform() : nullptr);
    if (d && equip.IsUseing(*d) && panel.b_CanUpgrade)
        return TapOn(panel.btn_MaxLevel ? panel.btn_MaxLevel->transform() : nullptr);
    return TapOn(panel.btn_close ? panel.btn_close->transform() : nullptr);
}

BotOutfitter::Move BotOutfitter::InMergePanel(MergePanel& panel) {
    std::vector<Item> triple = Triple(*EquipManager::Instance());
    if (triple.empty()) return TapOn(panel.btn_close ? panel.btn_close->transform() : nullptr);
    if (panel.btn_Merge && panel.btn_Merge->gameObject()->activeSelf())
        return TapOn(panel.btn_Merge->transform());
    // Adds one item per call: the first planned one not yet in a slot is tapped, and the next call
    // finds it chosen and moves on.
    for (const Item& want : triple) {
        bool chosen = false;
        for (const auto& slot : panel.lis_SelectItem)
            if (EquipItem* t = slot.get(); t && t->equipData == want) chosen = true;
        if (chosen) continue;
        for (auto& ref : panel.equipItems)
            if (EquipItem* tile = ref.get(); tile && tile->equipData == want) return TapTile(*tile);
    }
    // A choice that is not the planned one: start over from slot 0.
    return TapOn(panel.equipItem_select_0 ? panel.equipItem_select_0->transform() : nullptr);
}

}  // namespace grove
