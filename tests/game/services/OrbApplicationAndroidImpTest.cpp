/*
 * Checks the application side that passes calls to a Java bridge, here a desktop stand that logs
 * each call as "UBridge." with the method and its arguments. Answers travel the other way as
 * messages sent to the component by name: a video is shown, hidden and perhaps completed. Because
 * the reward message can arrive after the hide, the component waits before it reports a failure,
 * and the tests move time around that limit. The last test covers the JSON document behind
 * OrbPlayerPrefs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/services/OrbApplicationAndroidImp.h"
#include "game/services/OrbPlayerPrefs.h"
#include "game/services/UBridge.h"

namespace grove {
namespace {

class OrbApplicationAndroidImpTest : public testing::EngineFixture {
  protected:
    // The component is created last, when the data folder, the store and the tweens are already in
    // place.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
        engine::Tweens::Install();
        app = engine::GameObject::Create("app")->AddComponent<OrbApplicationAndroidImp>();
    }
    void TearDown() override {
        // This switch is static and would otherwise carry fake videos over into the next test.
        UBridge::SetDesktopVideos(false);
        engine::PlayerPrefs::Close();
        EngineFixture::TearDown();
    }
    // The opening bracket ends the name, so ShowBanner is not found in a longer method name that
    // begins the same way.
    bool Called(const std::string& method) const { return log.Contains("UBridge." + method + "("); }
    OrbApplicationAndroidImp* app = nullptr;
};

TEST_F(OrbApplicationAndroidImpTest, ReadyAtOnceWithTheBridgeClassHandles) {
    // Checked without stepping a frame, so the component must be ready as soon as it has been
    // added.
    EXPECT_TRUE(app->isInitFinish);
    EXPECT_EQ(app->mJavaClassUBridge, "com.orbgame.UBridge");
    EXPECT_EQ(app->mJavaClassAppActivity, "com.orbgame.AppActivity");
    // Other code reaches the application side through Current, which has to point to the component
    // just created.
    EXPECT_EQ(OrbApplication::Current(), app);
}

TEST_F(OrbApplicationAndroidImpTest, ALateRewardWithinTheWaitStillCounts) {
    // The bridge stays silent, which leaves the test to play the Java side and choose the order
    // and timing of the messages.
    UBridge::SetDesktopReplies(false);
    std::vector<bool> told;
    app->ShowIncentivizedAdForTag("gain", [&](bool b) { told.push_back(b); });
    EXPECT_TRUE(Called("ShowIncentivizedAdForTag"));
    app->SendMessage("callback_didShowAdWithTag", "gain");
    app->SendMessage("callback_didHideAdWithTag", "gain");
    AdvanceSeconds(0.5);
    EXPECT_TRUE(told.empty()) << "the hide waits up to 2 s for the reward";
    // The reward comes 0.5 seconds after the hide, inside the 2-second wait, and is reported at
    // once instead of at the end of the wait.
    app->SendMessage("callback_didCompleteAdWithTag", "gain");
    EXPECT_EQ(told, std::vector<bool>{true}) << "told at the reward, 0.5 s after the hide";
    // This passes the end of the wait, where a timer still running would report a second time,
    // with false.
    AdvanceSeconds(3);
    EXPECT_EQ(told.size(), 1u) << "told once";
}

TEST_F(OrbApplicationAndroidImpTest, NoRewardMessageWithinTheWaitMeansNoReward) {
    UBridge::SetDesktopReplies(false);
    std::vector<bool> told;
    app->ShowIncentivizedAd([&](bool b) { told.push_back(b); });
    // The form without a tag uses the empty tag, so the messages carry an empty text.
    app->SendMessage("callback_didShowAdWithTag", "");
    app->SendMessage("callback_didHideAdWithTag", "");
    // 1.9 seconds lies just inside the wait, and the further 0.2 passes its end at 2 seconds.
    AdvanceSeconds(1.9);
    EXPECT_TRUE(told.empty());
    AdvanceSeconds(0.2);
    EXPECT_EQ(told, std::vector<bool>{false});
}

TEST_F(OrbApplicationAndroidImpTest, TheDesktopBridgePlaysAShownVideoToItsEnd) {
    for (bool fake : {false, true}) {
        UBridge::SetDesktopVideos(fake);
        // The desktop bridge offers a video just when fake ones are switched on.
        EXPECT_EQ(app->IsIncentivizedAdAvailable(), fake);
        std::vector<bool> told;
        // Shown in both rounds, even when none is available, because the caller must get an answer
        // either way.
        app->ShowIncentivizedAdForTag("t", [&](bool b) { told.push_back(b); });
        AdvanceSeconds(0.3);
        EXPECT_EQ(told, std::vector<bool>{fake}) << "only fake ads finish with a reward";
        // A time scale left at zero would keep the game frozen once the ad is over.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the game runs again after the ad";
    }
}

TEST_F(OrbApplicationAndroidImpTest, AdvertisingGatesAnswerWithoutTheBridge) {
    app->CanShowBannerRemote = false;
    app->ShowBanner(true);
    EXPECT_FALSE(Called("ShowBanner"));
    // This form skips the remote banner switch, which is still off here, and reaches the bridge.
    app->ShowBannerNoRemote(true);
    EXPECT_TRUE(log.Contains("UBridge.ShowBanner(True, Banner)"));
    app->CanAdsByRemote = false;
    // With remote ads off the answer is false without asking the bridge, which the missing call in
    // the log confirms.
    EXPECT_FALSE(app->IsInterstitialAdAvailable());
    EXPECT_FALSE(app->IsIncentivizedAdAvailable());
    EXPECT_FALSE(Called("IsInterstitialAdAvailableForTag"));
    int completed = 0;
    app->ShowInterstitialAd([&] { ++completed; });
    // The callback runs inside the call itself, with no time step, so a flow waiting for the
    // interstitial does not stall.
    EXPECT_EQ(completed, 1) << "no interstitial: the caller goes on at once";
}

TEST_F(OrbApplicationAndroidImpTest, EveryOperationReachesTheBridgeUnderItsJavaName) {
    struct Case {
        // The start of the logged text after "UBridge.". Entries that include brackets also fix
        // the arguments, so Heavy must arrive as 2 and Feedback as 3.
        const char* method;
        std::function<void()> call;
    };
    // The Java names differ in places from the C++ ones, such as GetAndroidSDKVersion for
    // GetSystemVersion and ShowAchievement for ShowAchievements. The bridge is called by name, so
    // these texts, including their spelling, must stay as they are.
    std::vector<Case> cases = {
        {"HideBanner", [&] { app->HideBanner(); }},
        {"ShowGifAds", [&] { app->ShowGifAds(); }},
        {"HideGifAds", [&] { app->HideGifAds(); }},
        {"AnalyticsCustom(e, a,1)",
         [&] {
             // Parameters reach the bridge as one text of key and value joined by a comma, and a
             // call without them passes null, as the next entry shows.
             app->AnalyticsCustom("e", AnalyticsParams{{"a", 1}});
         }},
        {"AnalyticsCustom(n, null)", [&] { app->AnalyticsCustom("n"); }},
        {"AnalyticsCustomSingleParam", [&] { app->AnalyticsCustomSingleParam("e", "p"); }},
        {"UmengLevelStart", [&] { app->UmengLevelStart("3"); }},
        {"UmengLevelFail(3, 7)", [&] { app->UmengLevelFail("3", 7); }},
        {"UmengLevelFinish", [&] { app->UmengLevelFinish("3"); }},
        {"UmengSetUserLevel", [&] { app->UmengSetUserLevel(3); }},
        {"ReYunTrackEvent", [&] { app->ReYunTrackEvent("e"); }},
        {"TapticImpact(2)", [&] { app->TapticImpact(OrbApplication::TapticImpactType::Heavy); }},
        {"Share(/tmp/p.png)", [&] { app->Share("text", "/tmp/p.png"); }},
        {"FBShareText", [&] { app->FBShareText("t", "#h"); }},
        {"FBShareImage", [&] { app->FBShareImage("#h", "/tmp/p.png"); }},
        {"RegisterLocalNotification", [&] { app->RegisterLocalNotification(); }},
        {"AddLocalNotification", [&] { app->AddLocalNotification("x", 5); }},
        {"ClearAllLocalNotifications", [&] { app->ClearAllLocalNotifications(); }},
        {"ReportScoreToLeaderboard", [&] { app->ReportScoreToLeaderboard(5, "b"); }},
        {"ShowLeaderboard", [&] { app->ShowLeaderboard(); }},
        {"ShowAchievement", [&] { app->ShowAchievements(); }},
        {"ReportAchievement", [&] { app->ReportAchievement(5, "b"); }},
        {"Login", [&] { app->Login(); }},
        {"IsNeedShowMoreGame", [&] { app->IsNeedShowMoreGame(); }},
        {"MoreGameClick", [&] { app->MoreGameClick(); }},
        {"IsNeedShowPrivacy", [&] { app->IsNeedShowPrivacy(); }},
        {"IsNeedShowFeedBack", [&] { app->IsNeedShowFeedBack(); }},
        {"ShowPrivacy(3)", [&] { app->ShowPrivacy(OrbApplication::PrivacyType::Feedback); }},
        {"IsNeedShowLogout", [&] { app->IsNeedShowLogout(); }},
        {"ShowLogout", [&] { app->ShowLogout(); }},
        {"IsNeedShowAntiAddiction", [&] { app->IsNeedShowAntiAddiction(); }},
        {"ShowAntiAddction", [&] { app->ShowAntiAddction(); }},
        {"GetChannel", [&] { app->channel(); }},
        {"GetUDID", [&] { app->udid(); }},
        {"GetAndroidSDKVersion", [&] { app->GetSystemVersion(); }},
        {"GetRemoteValueString(k)", [&] { EXPECT_EQ(app->GetRemoteValueString("k", "d"), "d"); }},
        {"SendEmail", [&] { app->SendEmail("s", "r", "b"); }},
        {"QuitApp", [&] { app->QuitApp(); }},
        {"RateByUrl", [&] { app->RateByUrl(); }},
    };
    for (const Case& c : cases) {
        c.call();
        // The log is not cleared between cases, so calls that share a beginning need their
        // arguments in the entry to be told apart, as the two AnalyticsCustom entries do.
        EXPECT_TRUE(log.Contains(std::string("UBridge.") + c.method)) << c.method;
    }
}

TEST_F(OrbApplicationAndroidImpTest, ThePrefsDocumentKeepsKindsApartAndSurvivesBadJson) {
    OrbPlayerPrefs::SetInt("i", 3);
    OrbPlayerPrefs::SetFloat("f", 0.5f);
    OrbPlayerPrefs::SetString("s", "x");
    EXPECT_EQ(OrbPlayerPrefs::GetInt("i"), 3);
    EXPECT_FLOAT_EQ(OrbPlayerPrefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(OrbPlayerPrefs::GetString("s"), "x");
    EXPECT_EQ(OrbPlayerPrefs::GetInt("s", 7), 7) << "a member of another kind reads as the default";
    // An int read as text gives the empty default. It is not converted to "3".
    EXPECT_EQ(OrbPlayerPrefs::GetString("i"), "");
    std::string json = OrbPlayerPrefs::ToJson();
    OrbPlayerPrefs::Clear();
    EXPECT_FALSE(OrbPlayerPrefs::HasKey("i"));
    // Serialize loads the document from the text, the opposite direction of ToJson. Clearing first
    // ensures that the value found afterwards comes from that text.
    OrbPlayerPrefs::Serialize(json);
    EXPECT_EQ(OrbPlayerPrefs::GetInt("i"), 3);
    OrbPlayerPrefs::Serialize("[1, 2");
    // Broken JSON leaves an empty document instead of the previous values, together with a
    // warning.
    EXPECT_FALSE(OrbPlayerPrefs::HasKey("i"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "OrbPlayerPrefs"));
}

}  // namespace
}  // namespace grove
