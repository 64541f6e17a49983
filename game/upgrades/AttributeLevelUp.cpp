/*
 * Runs one level button as a loop: UpdateLevel reads the saved level and the diamond balance and
 * picks the buy, video or maximum look, a click handler checks the conditions again and calls
 * LevelUp, and LevelUp stores the new level and refreshes the look. Start subscribes UpdateLevel
 * to both sources, so changes made elsewhere show up here too. i_level and i_Price only cache the
 * last refresh; the archive holds the level itself. Both scale tweens carry the instance ID, so
 * starting one first kills the other.
 */
#include "game/upgrades/AttributeLevelUp.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/config/SKUtilsText.h"
#include "game/save/MoneyManager.h"
#include "game/services/OrbApplication.h"
#include "game/ui/UGUIAtlas.h"
#include "game/ui/UGUITipsPanel.h"

namespace grove {
namespace {

// Without a money manager the balance counts as 0, so a positive price is out of reach.
int Diamonds() {
    MoneyManager* money = MoneyManager::Instance();
    return money ? money->GetMoney(MoneyType::Diamond).i_Count : 0;
}

void Show(engine::Button* button, bool on) {
    if (button) button->gameObject()->SetActive(on);
}

}  // namespace

// The listener keys, listening_ and ED_LevelUpCallback keep their defaults: a copy has no
// subscriptions until its own Start runs.
AttributeLevelUp::AttributeLevelUp(const AttributeLevelUp& other)
    : CommonInheritTool(other),
      en_ArchivesType(other.en_ArchivesType),
      b_HaveAds(other.b_HaveAds),
      sp_icon(other.sp_icon),
      tx_price(other.tx_price),
      tx_level(other.tx_level),
      btn_Gold(other.btn_Gold),
      btn_Ads(other.btn_Ads),
      btn_Max(other.btn_Max),
      go_Hide(other.go_Hide),
      particle(other.particle),
      i_MaxLevel(other.i_MaxLevel),
      str_LevelFormat(other.str_LevelFormat),
      str_PriceFormat(other.str_PriceFormat),
      i_level(other.i_level),
      i_Price(other.i_Price) {}

void AttributeLevelUp::RemapRefs(const engine::CloneMap& map) {
    map.Remap(sp_icon);
    map.Remap(tx_price);
    map.Remap(tx_level);
    map.Remap(btn_Gold);
    map.Remap(btn_Ads);
    map.Remap(btn_Max);
    map.Remap(go_Hide);
    map.Remap(particle);
}

// Prices the step up from `level`. At level 5, Attribute_C costs 5 * 155 + 1200 = 1975,
// Attribute_B (0.5 + 1) * 50 = 75 and Attribute_A 150; fractions are dropped.
int AttributeLevelUp::PriceOf(ArchivesType family, int level, int previous) {
    float n = static_cast<float>(level);
    switch (family) {
        case ArchivesType::Attribute_C:
            return level * 155 + 1200;
        case ArchivesType::Attribute_B:
            return static_cast<int>(std::trunc((n / 10.0f + 1.0f) * 50.0f));
        case ArchivesType::Attribute_A:
            return static_cast<int>(std::trunc((n / 10.0f + 1.0f) * 100.0f));
        default:
            return previous;
    }
}

void AttributeLevelUp::Start() {
    // The lambda holds a bare this, so OnDestroy has to remove it by the stored key.
    if (MoneyManager* money = MoneyManager::Instance())
        diamondListener_ =
            money->GetMoney(MoneyType::Diamond).ED_OnBalanceChanged.Add([this](int) { UpdateLevel(); });
    levelListener_ = Archives::AddCallback(en_ArchivesType, Listener(this, &AttributeLevelUp::UpdateLevel));
    listening_ = true;
    if (engine::Button* b = btn_Gold.get()) b->onClick().Add(this, &AttributeLevelUp::OnClickGlod);
    if (engine::Button* b = btn_Ads.get()) b->onClick().Add(this, &AttributeLevelUp::OnClickAds);
    if (engine::Button* b = btn_Max.get()) b->onClick().Add(this, &AttributeLevelUp::OnClickMax);
    UpdateLevel();
}

void AttributeLevelUp::OnDestroy() {
    // False if Start never ran; the keys then belong to no registration.
    if (listening_) {
        if (MoneyManager* money = MoneyManager::Instance())
            money->GetMoney(MoneyType::Diamond).ED_OnBalanceChanged.Remove(diamondListener_);
        Archives::RemoveCallback(en_ArchivesType, levelListener_);
    }
    listening_ = false;
    engine::Tweens::Kill(GetInstanceID());
}

void AttributeLevelUp::UpdateLevel() {
    if (engine::Image* icon = sp_icon.get())
        icon->SetSprite(
            UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Game, "icon_" + EnumString(en_ArchivesType)));
    i_level = Archives::GetArchiveCount(en_ArchivesType, 1);
    if (engine::Text* level = tx_level.get()) level->text = SKUtils::Format(str_LevelFormat, i_level);
    // With i_MaxLevel 10, level 9 still gets a price and level 10 falls through to the maximum
    // look.
    if (i_MaxLevel < 0 || i_level < i_MaxLevel) {
        i_Price = PriceOf(en_ArchivesType, i_level, i_Price);
        if (engine::Text* price = tx_price.get()) price->text = SKUtils::Format(str_PriceFormat, i_Price);
        // With b_HaveAds off the buy button stays up even when diamonds are short, and OnClickGlod
        // turns the tap down.
        if (Diamonds() < i_Price && b_HaveAds) {
            Show(btn_Gold.get(), false);
            Show(btn_Ads.get(), true);
            Show(btn_Max.get(), false);
            if (engine::GameObject* hide = go_Hide.get()) hide->SetActive(false);
            engine::Tweens::Kill(GetInstanceID());
            engine::Tweens::Scale(transform(), kShrunkScale, 0.3f)
                .SetEase(engine::Ease::Linear)
                .SetId(GetInstanceID());
        } else {
            Show(btn_Gold.get(), true);
            Show(btn_Ads.get(), false);
            Show(btn_Max.get(), false);
            if (engine::GameObject* hide = go_Hide.get()) hide->SetActive(false);
            MyPingPong(kShrunkScale, kBreathScale, engine::Random::Range(0.1f, 1.0f));
        }
        return;
    }
    if (engine::Text* price = tx_price.get()) price->text = "等级已满";
    Show(btn_Gold.get(), false);
    Show(btn_Ads.get(), false);
    Show(btn_Max.get(), true);
    if (engine::GameObject* hide = go_Hide.get()) hide->SetActive(true);
}

// A leg starts at the current scale and ends at `to`; `from` serves only as the target of the next
// leg. On completion the two swap, so the scale swings between 0.8 and 0.85 at half a second a
// leg, and only the first leg is delayed.
void AttributeLevelUp::MyPingPong(float from, float to, float delay) {
    engine::Tweens::Kill(GetInstanceID());
    engine::Ref<AttributeLevelUp> self(this);
    engine::Tweens::Scale(transform(), to, 0.5f)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .SetId(GetInstanceID())
        .OnComplete([self, from, to] {
            if (AttributeLevelUp* button = self.get()) button->MyPingPong(to, from, 0);
        });
}

void AttributeLevelUp::OnClickGlod() {
    if (Diamonds() < i_Price) {
        UGUITipsPanel::PopupUI("金币不足");
        UpdateLevel();
        return;
    }
    // Declared before the payment so that the spend and the level change both happen while it is
    // alive; it ends with the function.
    engine::PlayerPrefs::Transaction transaction;
    if (MoneyManager* money = MoneyManager::Instance()) money->Use(MoneyType::Diamond, i_Price, "LevelUp");
    LevelUp(1);
}

void AttributeLevelUp::OnClickAds() {
    // The free level is the reward of a video watched to the end, never of the tap alone.
    OrbApplication* app = OrbApplication::Current();
    if (!app || !app->IsIncentivizedAdAvailable()) {
        UGUITipsPanel::PopupForTemp("@adsunload");
        return;
    }
    // The result arrives later, when the button may be gone, so the callback checks a reference
    // instead of using this.
    engine::Ref<AttributeLevelUp> self(this);
    app->ShowIncentivizedAd([self](bool completed) {
        if (AttributeLevelUp* button = self.get(); button && completed) button->LevelUp(1);
    });
}

void AttributeLevelUp::OnClickMax() {
    UGUITipsPanel::PopupUI("已到最大等级");
}

void AttributeLevelUp::LevelUp(int count) {
    if (engine::ParticleSystem* p = particle.get()) p->Play();
    // Runs before the archive is raised, so a handler that reads the level here still gets the old
    // one.
    ED_LevelUpCallback.Invoke();
    Archives::AddArchiveCount(en_ArchivesType, count, "null");
    UpdateLevel();
}

}  // namespace grove
