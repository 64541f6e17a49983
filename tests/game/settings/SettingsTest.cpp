/*
 * Checks the settings screen and what its choices do: device quality, the buttons for service
 * pages, the folding column, the drawing quality and the stored volumes. The fixture opens the
 * prefs in the test's own data folder, installs the tweens and creates a facade whose answers the
 * tests change through plain fields. The buttons and the quality lookup get their answers from
 * that facade, and the pages they open end up in its list. Several results appear only after a
 * frame or a periodic sweep, so the tests step the time before they look.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "AnalyticsLines.h"
#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/loop/EngineState.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SoundVolume.h"
#include "game/services/OrbApplicationAndroidImp.h"
#include "game/settings/BtnFeedback.h"
#include "game/settings/BtnMoreGame.h"
#include "game/settings/BtnPrivacy.h"
#include "game/settings/BtnService.h"
#include "game/settings/BtnSetting.h"
#include "game/settings/DeviceQualityUtils.h"
#include "game/settings/RenderQuality.h"

namespace grove {
namespace {

// The device's answers about its pages and its Android version, and the pages it was asked for.
struct PagesFacade : OrbApplicationAndroidImp {
    ENGINE_CLONEABLE(PagesFacade)
    bool privacy = true, feedback = true, moreGame = true;
    // -1 is treated as a version that is not known and gives Middle, unlike other values below 25.
    int apiLevel = -1;
    std::vector<std::string> opened;
    bool IsNeedShowPrivacy() override { return privacy; }
    bool IsNeedShowFeedBack() override { return feedback; }
    bool IsNeedShowMoreGame() override { return moreGame; }
    // Keeps the page number in the text, so the tests can tell the privacy policy (page1) from the
    // terms (page2).
    void ShowPrivacy(PrivacyType type) override {
        opened.push_back("page" + std::to_string(static_cast<int>(type)));
    }
    void MoreGameClick() override { opened.push_back("more"); }
    int GetSystemVersion() override { return apiLevel; }
};

class SettingsTest : public testing::EngineFixture {
  protected:
    // The prefs are opened after the base set-up because they live in dataDir. The facade comes
    // last, with everything it may use in place.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
        engine::Tweens::Install();
        facade = engine::GameObject::Create("facade")->AddComponent<PagesFacade>();
    }
    // The prefs are closed before the base fixture tears down.
    void TearDown() override {
        engine::PlayerPrefs::Close();
        EngineFixture::TearDown();
    }
    template <class T>
    static T* Button(engine::Transform* row, const char* name) {
        // The engine button goes on before T, so it is already there when T is added.
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, row);
        go->AddComponent<engine::Button>();
        return go->AddComponent<T>();
    }
    // Raises the click event directly, without pointer input, so no raycast or layout decides
    // whether the tap lands.
    static void Press(engine::Behaviour* b) {
        b->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    }
    PagesFacade* facade = nullptr;
};

TEST_F(SettingsTest, TheDeviceQualityFollowsTheAndroidVersion) {
    using Q = DeviceQualityUtils::QualityType;
    struct Case {
        int api;
        Q quality;
    };
    // The cases sit on both sides of each limit: 29 and up is Best, 25 to 28 is Middle, 24 and
    // below is Low. Only -1 leaves that order and gives Middle, while 0 and -7 stay Low.
    for (Case c : {Case{29, Q::Best}, Case{33, Q::Best}, Case{28, Q::Middle}, Case{25, Q::Middle},
                   Case{-1, Q::Middle}, Case{24, Q::Low}, Case{0, Q::Low}, Case{-7, Q::Low}}) {
        facade->apiLevel = c.api;
        EXPECT_EQ(DeviceQualityUtils::GetDeviceQuality(), c.quality) << c.api;
        EXPECT_EQ(DeviceQualityUtils::Current(), c.quality) << "no choice: as the device is";
    }
    DeviceQualityUtils::SetChoice(static_cast<int>(Q::Low));
    EXPECT_EQ(DeviceQualityUtils::Current(), Q::Low);
    // Written straight to the prefs to plant a number that matches no quality. Reading it gives
    // kAuto and a warning instead of a cast to a value outside the enum.
    engine::PlayerPrefs::SetInt(DeviceQualityUtils::kChoiceKey, 17);
    EXPECT_EQ(DeviceQualityUtils::Choice(), DeviceQualityUtils::kAuto) << "a stored value that is no quality";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RenderQuality = 17"));
}

TEST_F(SettingsTest, ServicePagesHideWhenNotOfferedAndShareOneDebounce) {
    // Set before the buttons exist, since they ask the facade when they start.
    facade->feedback = false;
    engine::GameObject* row = engine::GameObject::CreateWith<engine::RectTransform>("Services");
    auto* privacy = Button<BtnPrivacy>(row->transform(), "privacy");
    auto* terms = Button<BtnService>(row->transform(), "terms");
    auto* feedback = Button<BtnFeedback>(row->transform(), "feedback");
    auto* more = Button<BtnMoreGame>(row->transform(), "more");
    // One frame lets the buttons start and hide themselves.
    StepFrames(1);
    EXPECT_TRUE(privacy->gameObject()->activeSelf());
    EXPECT_TRUE(terms->gameObject()->activeSelf());
    EXPECT_FALSE(feedback->gameObject()->activeSelf());
    EXPECT_TRUE(row->activeSelf()) << "the row stays while it has a page";

    Press(privacy);
    AdvanceSeconds(0.3);
    Press(more);
    // The tap on another button is dropped too, so the debounce belongs to all of these buttons
    // together.
    EXPECT_EQ(facade->opened, std::vector<std::string>{"page1"}) << "0.3 s later the second tap is swallowed";
    AdvanceSeconds(0.3);
    // This comes 0.6 s after the accepted tap but only 0.3 s after the dropped one. It goes
    // through, so a dropped tap does not start the wait again.
    Press(terms);
    EXPECT_EQ(facade->opened, (std::vector<std::string>{"page1", "page2"}));

    // Without privacy pages both the policy and the terms go; with nothing left, the row goes.
    facade->privacy = facade->moreGame = false;
    engine::GameObject* empty = engine::GameObject::CreateWith<engine::RectTransform>("Services2");
    Button<BtnPrivacy>(empty->transform(), "privacy");
    Button<BtnService>(empty->transform(), "terms");
    Button<BtnMoreGame>(empty->transform(), "more");
    StepFrames(1);
    EXPECT_FALSE(empty->activeSelf());
}

TEST_F(SettingsTest, EachOpeningOfTheColumnIsCountedAndAFoldedColumnTakesNoTouches) {
    engine::GameObject* panel = engine::GameObject::CreateWith<engine::RectTransform>("SettingPanel");
    // Kept inactive while the children are built, so BtnSetting wakes only at SetActive(true) and
    // finds the whole tree.
    panel->SetActive(false);
    engine::GameObject* button =
        engine::GameObject::CreateWith<engine::RectTransform>("btn_setting", panel->transform());
    auto* click = button->AddComponent<engine::Button>();
    engine::GameObject* window =
        engine::GameObject::CreateWith<engine::RectTransform>("Window", panel->transform());
    engine::GameObject* column =
        engine::GameObject::CreateWith<engine::RectTransform>("Btn", window->transform());
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    auto* group = column->AddComponent<engine::CanvasGroup>();
    auto* setting = panel->AddComponent<BtnSetting>();
    panel->SetActive(true);
    // The field was never assigned here: the component found the layout group among its children.
    EXPECT_EQ(setting->s_BtnGroup.get(), layout);
    EXPECT_FLOAT_EQ(layout->spacing, BtnSetting::kClosedSpacing);
    EXPECT_FALSE(group->blocksRaycasts);

    click->onClick().Invoke();  // open
    AdvanceSeconds(0.05);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "the fade waits 0.1 s";
    // 0.35 s after the click both the delayed fade and the spacing have reached their ends.
    AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(layout->spacing, BtnSetting::kOpenSpacing);
    EXPECT_TRUE(group->interactable() && group->blocksRaycasts);
    click->onClick().Invoke();  // close
    AdvanceSeconds(0.35);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(layout->spacing, BtnSetting::kClosedSpacing);
    // Both flags must be off; a column that is merely transparent would still catch touches.
    EXPECT_FALSE(group->interactable() || group->blocksRaycasts);
    click->onClick().Invoke();  // open again

    int openings = 0;
    for (auto& line : testing::AnalyticsLines(dataDir))
        if (line["service"] == "engine" && line["event"] == "click-setting") {
            ++openings;
            EXPECT_TRUE(line["parameters"].contains("chapter"));
        }
    // Three clicks make two openings, as the closing click in between sends no event.
    EXPECT_EQ(openings, 2);
}

TEST_F(SettingsTest, TheQualityChangesWhatIsDrawnIncludingWhatAppearsLater) {
    // The quality code knows a ground shadow by the name of its object, so the name matters here
    // and the owner is only its parent.
    auto shadow = [](const char* owner) {
        engine::GameObject* go = engine::GameObject::Create(owner);
        return engine::GameObject::Create(RenderQuality::kShadowName, go->transform())
            ->AddComponent<engine::GroundDecal>();
    };
    engine::GroundDecal* tree = shadow("tree");
    // The same component under another name, to show that decals in general are left alone.
    auto* ring = engine::GameObject::Create("Ring")->AddComponent<engine::GroundDecal>();
    auto* burst = engine::GameObject::Create("burst")->AddComponent<engine::ParticleSystem>();
    burst->main.maxParticles = 100;
    burst->emission.rateOverTime = 40;

    DeviceQualityUtils::SetChoice(static_cast<int>(DeviceQualityUtils::QualityType::Low));
    auto* quality = engine::GameObject::Create("quality")->AddComponent<RenderQuality>();
    StepFrames(1);
    EXPECT_FALSE(tree->enabled()) << "no ground shadows on Low";
    EXPECT_TRUE(ring->enabled()) << "only shadows go";
    // Low keeps a quarter: 100 particles become 25, and a rate of 40 becomes 10.
    EXPECT_EQ(burst->main.maxParticles, 25);
    EXPECT_FLOAT_EQ(burst->emission.rateOverTime, 10);
    engine::GroundDecal* drop = shadow("drop");
    StepFrames(1);
    EXPECT_FALSE(drop->enabled()) << "a shadow that appears later is caught before it is drawn";
    engine::GameObject* waiting = engine::GameObject::Create("waiting");
    // Switched off, so the system below never becomes active and only a sweep that includes
    // inactive objects can find it.
    waiting->SetActive(false);
    auto* later = waiting->AddComponent<engine::ParticleSystem>();
    later->main.maxParticles = 100;
    // Copied before the sweep, so the copy also starts from 100. Both must reach 25 on their own.
    auto* copy = engine::Instantiate(waiting)->GetComponent<engine::ParticleSystem>();
    AdvanceSeconds(1);  // past the next sweep
    EXPECT_EQ(later->main.maxParticles, 25) << "a system that appears later, switched off, is caught too";
    EXPECT_EQ(copy->main.maxParticles, 25) << "and so is a copy";

    DeviceQualityUtils::SetChoice(static_cast<int>(DeviceQualityUtils::QualityType::Middle));
    // Applies the new choice to what was already changed, including shadows that Low had switched
    // off.
    quality->Refresh();
    EXPECT_TRUE(tree->enabled());
    EXPECT_TRUE(drop->enabled());
    // Middle keeps 60 of the original 100. Scaling the current 25 would have given 15.
    EXPECT_EQ(burst->main.maxParticles, 60);
    DeviceQualityUtils::SetChoice(static_cast<int>(DeviceQualityUtils::QualityType::Best));
    quality->Refresh();
    EXPECT_EQ(burst->main.maxParticles, 100) << "from the original, not from the last change";
    EXPECT_FLOAT_EQ(burst->emission.rateOverTime, 40);
}

TEST_F(SettingsTest, ParticleValuesTheGameSetsLaterAreScaledAndKept) {
    auto* burst = engine::GameObject::Create("burst")->AddComponent<engine::ParticleSystem>();
    burst->main.maxParticles = 100;
    burst->emission.rateOverTime = 40;
    // Best leaves the later values as they are; Low quarters them, 200 to 50 and 80 to 20.
    for (auto [choice, max, rate] : {std::tuple{DeviceQualityUtils::QualityType::Best, 200, 80.0f},
                                     {DeviceQualityUtils::QualityType::Low, 50, 20.0f}}) {
        DeviceQualityUtils::SetChoice(static_cast<int>(choice));
        auto* quality = engine::GameObject::Create("quality")->AddComponent<RenderQuality>();
        StepFrames(1);
        // By now Low has already cut the value to 25. A number that differs from the last scaled
        // one has to be taken as the new original.
        burst->main.maxParticles = 200;  // as a particle target does while the game runs
        burst->emission.rateOverTime = 80;
        AdvanceSeconds(1);  // past the next sweep
        EXPECT_EQ(burst->main.maxParticles, max) << static_cast<int>(choice);
        EXPECT_FLOAT_EQ(burst->emission.rateOverTime, rate) << static_cast<int>(choice);
        // Destroying the component gives back the unscaled values, here the later 200 and not the
        // 100 it first met.
        engine::World::DestroyImmediate(quality->gameObject());
        EXPECT_EQ(burst->main.maxParticles, 200) << "the game's own value comes back";
        // Back to the starting values, so the next round begins like the first.
        burst->main.maxParticles = 100;
        burst->emission.rateOverTime = 40;
    }
}

TEST_F(SettingsTest, VolumesPersistAndBadValuesAreClamped) {
    SoundVolume::Music().Set(0.25f);
    SoundVolume::Effect().Set(2.0f);
    EXPECT_FLOAT_EQ(SoundVolume::Effect().Get(), 1.0f);
    // Closing, resetting and opening again stands for a restart: the value has to come from what
    // was stored.
    engine::PlayerPrefs::Close();
    engine::ResetEngineState();
    engine::PlayerPrefs::Open(dataDir);
    EXPECT_FLOAT_EQ(SoundVolume::Music().Get(), 0.25f) << "kept across a restart";
    // Written past SoundVolume, whose Set would have clamped it. The reset that follows makes Get
    // read the stored -3, which is raised to 0 with a warning.
    engine::PlayerPrefs::SetFloat("SoundVolume", -3.0f);
    engine::PlayerPrefs::Close();
    engine::ResetEngineState();
    engine::PlayerPrefs::Open(dataDir);
    EXPECT_FLOAT_EQ(SoundVolume::Effect().Get(), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SoundVolume"));
}

}  // namespace
}  // namespace grove
