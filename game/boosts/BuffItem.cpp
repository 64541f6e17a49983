/*
 * Runs one buff's button through its states: locked, free, active and cooling. The static Buff
 * holds the times, a saved flag per buff marks a use not yet wound up, and two bools remember
 * which look was painted last. UpdateLevel runs on creation and on level changes, and hands over
 * to UpdateTime once the buff is unlocked. UpdateTime then repeats each second until the buff is
 * free, when it stops itself. A tap starts the buff and calls UpdateTime, which sets the repeat
 * going again.
 */
#include "game/boosts/BuffItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/Show.h"
#include "game/config/BuffTemplate.h"
#include "game/config/CurrencyTypes.h"
#include "game/config/SKUtilsText.h"
#include "game/save/Archives.h"
#include "game/save/MoneyManager.h"
#include "game/ui/UGUIAtlas.h"
#include "game/world/Buff.h"

namespace grove {
namespace {

int Diamonds() {
    MoneyManager* money = MoneyManager::Instance();
    return money ? money->GetMoney(MoneyType::Diamond).i_Count : 0;
}

}  // namespace

// The unlock level itself counts: with the default of 4, level 3 is locked and level 4 is open.
bool BuffItem::IsUnlocked() const {
    return Archives::GetArchiveCount(ArchivesType::PlayerLevel, 1) >= unlockLevle;
}

bool BuffItem::IsFree() const {
    return IsUnlocked() && !Buff::IsActive(buffType) && !Buff::IsCooling(buffType);
}

// On creation rather than before the first frame: the list starts hidden, and the buffs must
// tick (and tell the world when an active time ends) whether it is open or not.
void BuffItem::Awake() {
    buffTemp = BuffTemplate::Tem(buffType);
    UpdateLevel();
    levelListener_ = Archives::AddCallback(ArchivesType::PlayerLevel, Listener(this, &BuffItem::UpdateLevel));
    listening_ = true;
}

// The flag keeps an item that never subscribed from removing a key it does not own.
void BuffItem::OnDestroy() {
    if (listening_) Archives::RemoveCallback(ArchivesType::PlayerLevel, levelListener_);
    listening_ = false;
}

void BuffItem::SetBackground(const char* sprite) {
    if (engine::Image* bg = img_bg.get())
        bg->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Game, sprite));
}

void BuffItem::SetLooks(bool cooling, bool active, bool free) {
    Show(go_Cooling, cooling);
    Show(go_Active, active);
    Show(go_Free, free);
}

// Safe to run on every level change: the click handlers are cleared before one is added, so a tap
// never starts the buff twice.
void BuffItem::UpdateLevel() {
    std::string k(EnumName(buffType));
    engine::Image* icon = img_icon.get();
    if (IsUnlocked()) {
        if (engine::Button* button = btn_self.get()) {
            button->onClick().Clear();
            button->onClick().Add(this, &BuffItem::OnClickSelf);
        }
        Show(go_Lock, false);
        if (engine::Text* t = tx_UnlockLevel.get()) t->gameObject()->SetActive(false);
        if (icon) icon->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, "buff_" + k));
        UpdateTime();
        return;
    }
    // A locked button keeps no handler, and OnClickSelf checks the level again.
    if (engine::Button* button = btn_self.get()) button->onClick().Clear();
    SetLooks(false, false, false);
    Show(go_Time, false);
    Show(go_Lock, true);
    if (engine::Text* t = tx_UnlockLevel.get()) {
        t->gameObject()->SetActive(true);
        SKUtils::SetTextTempFormat(t, "@Ui_MainPanel05", unlockLevle);
    }
    if (icon) icon->SetSprite(UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, "buff_" + k + "_lock"));
    SetBackground("buff_bg_lock");
}

// Keeps a single repeat running, since UpdateTime asks for it on every cooling pass. ticking_ must
// be reset together with CancelInvoke, or the repeat could not start again.
void BuffItem::StartTick() {
    if (ticking_) return;
    ticking_ = true;
    InvokeRepeating(
        kTick, [this] { UpdateTime(); }, 0.0f, 1.0f);
}

void BuffItem::UpdateTime() {
    if (!IsUnlocked()) return;
    double time = 0;
    if (Buff::IsCooling(buffType, time)) {
        StartTick();
        // The look changes, and the callback fires, only on the first pass that finds the buff
        // cooling. That includes the first pass after creation, if the cool-down was already
        // running.
        if (!b_timeCooling) {
            b_timeCooling = true;
            b_active = false;
            SetLooks(true, false, false);
            Show(go_Time, true);
            SetBackground("buff_bg_timedown");
            // The active time has just ended: the world shrinks back, grows slower again.
            Buff::DoCallback(buffType);
        }
        // Worked out on every pass, because the diamonds can change while the buff cools. With a
        // price of 30, 29 diamonds give the not-enough text and 30 the plain number.
        int price = buffTemp ? buffTemp->DiamondPrice : 0;
        if (engine::Text* t = tx_DiamondPrice.get()) {
            if (Diamonds() < price)
                SKUtils::SetTextTempFormat(t, "@NotEnough", price);
            else
                t->text = std::to_string(price);
        }
        SKUtils::SetTimeText(tx_time.get(), time);
        return;
    }
    if (Buff::IsActive(buffType, time)) {
        if (!b_active) {
            b_active = true;
            b_timeCooling = false;
            SetLooks(false, true, false);
            Show(go_Time, true);
            SetBackground("buff_bg_active");
            StartTick();
        }
        SKUtils::SetTimeText(tx_time.get(), time);
        return;
    }
    // Neither cooling nor active. Both marks are dropped so that the next active or cooling time
    // paints its look afresh.
    b_active = b_timeCooling = false;
    std::string flag = Buff::ActiveKey(buffType);
    // A missing flag reads as set here: a buff never used shows free one tick later.
    if (GamePlayerPrefs::GetBool(flag, true)) {
        // The first pass after a cool-down only clears the flag; the next one finds it clear and
        // shows the button as free.
        GamePlayerPrefs::SetBool(flag, false);
        StartTick();
        return;
    }
    // A free buff has no time to count, so the repeat ends here until a tap brings it back.
    CancelInvoke(kTick);
    ticking_ = false;
    SetLooks(false, false, true);
    Show(go_Time, false);
    SetBackground("buff_bg_free");
}

void BuffItem::OnClickSelf() {
    if (!IsUnlocked()) return;
    std::string flag = Buff::ActiveKey(buffType);
    bool active = Buff::IsActive(buffType), cooling = Buff::IsCooling(buffType);
    if (active) return;
    if (cooling) {
        int price = buffTemp ? buffTemp->DiamondPrice : 0;
        if (Diamonds() < price) return;
        MoneyManager::Instance()->Use(MoneyType::Diamond, price, "");
        GamePlayerPrefs::SetBool(flag, true);
        Buff::CancelCooling(buffType);
    } else {
        // A flag still set means the last use is not wound up yet, so the tap is ignored until
        // UpdateTime has cleared it.
        if (GamePlayerPrefs::GetBool(flag, false)) return;
        GamePlayerPrefs::SetBool(flag, true);
    }
    Buff::SetBuffTime(buffType);
    // With both marks cleared, UpdateTime repaints at once instead of taking the old look for the
    // current one.
    b_timeCooling = b_active = false;
    UpdateTime();
}

// Each reference to a part needs a line here and one in the copy constructor, or a clone would
// lack it or keep pointing at the original's.
void BuffItem::RemapRefs(const engine::CloneMap& map) {
    map.Remap(img_bg);
    map.Remap(img_icon);
    map.Remap(tx_time);
    map.Remap(tx_DiamondPrice);
    map.Remap(tx_UnlockLevel);
    map.Remap(go_Cooling);
    map.Remap(go_Active);
    map.Remap(go_Lock);
    map.Remap(go_Free);
    map.Remap(go_Time);
    map.Remap(btn_self);
}

}  // namespace grove
