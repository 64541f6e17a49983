// The settings switches: music, sound effects and vibration.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/render/Texture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/GameApplication.h"
#include "game/audio/SoundManager.h"
#include "game/ui/BtnMusic.h"
#include "game/ui/BtnSound.h"
#include "game/ui/BtnVibrate.h"

namespace grove::testing {
namespace {

class SettingSwitchTest : public PanelFixture {};

// A settings button on a button object, with a label and an icon.
template <class B>
B* MakeSwitch() {
    engine::GameObject* go = engine::GameObject::Create("Switch");
    go->AddComponent<engine::Button>();
    auto* b = go->AddComponent<B>();
    b->img_Image = go->AddComponent<engine::Image>();
    b->tx_Text = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
    b->s_Open = "@open";
    b->s_Close = "@close";
    b->sp_Open = engine::Sprite::Whole(engine::Texture::Blank(2, 2), "open");
    b->sp_Close = engine::Sprite::Whole(engine::Texture::Blank(2, 2), "close");
    return b;
}

TEST_F(SettingSwitchTest, SettingsButtonsFlipTheirSwitchAndShowIt) {
    SetTable("StringTemplate", {{"@open", "Turn on"}, {"@close", "Turn off"}});
    GameApplication::Instance();  // the vibration switch is the facade's
    auto* music = MakeSwitch<BtnMusic>();
    auto* effects = MakeSwitch<BtnSound>();
    auto* vibrate = MakeSwitch<BtnVibrate>();
    StepFrames(1);
    // Music plays and effects play: music shows "close", effects show "open" (their authored way).
    EXPECT_EQ(music->tx_Text->text, "Turn off");
    EXPECT_EQ(effects->img_Image->sprite()->name, "open");
    EXPECT_EQ(vibrate->tx_Text->text, "Turn off");
    music->gameObject()->GetComponent<engine::Button>()->Press();
    effects->gameObject()->GetComponent<engine::Button>()->Press();
    vibrate->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(SoundManager::IsBackgroundMute());
    EXPECT_TRUE(SoundManager::IsSoundEffectMute());
    EXPECT_FALSE(GameApplication::Instance()->CanTapticImpact());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("is_vibrate_on", 1), 0);
    EXPECT_EQ(music->tx_Text->text, "Turn on");
    EXPECT_EQ(effects->img_Image->sprite()->name, "close");
    EXPECT_EQ(vibrate->tx_Text->text, "Turn on");
    EXPECT_FALSE(BtnMusic::IsOpenMusicEffect());
    BtnMusic::SetIsOpenMusicEffect(false);  // toggles whatever is assigned
    EXPECT_TRUE(BtnMusic::IsOpenMusicEffect());
}

}  // namespace
}  // namespace grove::testing
