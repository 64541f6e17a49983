/*
 * Declares the edition whose ad methods reach the device through UBridge. The short forms fill in
 * an empty callback or a default tag and pass on to a full form, so gating and bookkeeping sit in
 * one place for each kind of ad. Private members hold what has to last between a request and the
 * device's answer: the callbacks, the listener keys and the rewarded video's wait state. Awake has
 * to run before the bridge class names can be read.
 */
#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "game/services/OrbApplication.h"

namespace grove {

// The complete edition: advertising goes through the bridge as well, and the device's ad
// messages finish each request. Ready as soon as it is created.
class OrbApplicationAndroidImp : public OrbApplication {
  public:
    ENGINE_CLONEABLE(OrbApplicationAndroidImp)
    OrbApplicationAndroidImp() = default;

    static constexpr const char* kAppActivityClass = "com.orbgame.AppActivity";
    // The tags are passed to the device as they stand, so changing one changes what the device is
    // asked for.
    static constexpr const char* kInterstitialTag = "Interstitial";
    static constexpr const char* kStaticInterstitialTag = "StaticInterstitial";
    static constexpr const char* kBannerTag = "Banner";
    // Used by the rewarded methods that take no waiting time of their own; it counts from the hide
    // message.
    static constexpr float kDefaultWaitForRewards = 2.0f;

    // Handles of the bridge classes (their names; the device side resolves them).
    std::string mJavaClassUBridge, mJavaClassAppActivity;
    // Does two jobs during a rewarded video: it holds the longest wait after the hide, and it
    // becomes zero once a result arrives before the hide. With the default it is 2 after the
    // request and 0 after an early result, so the hide then finishes at once. Each request sets it
    // anew.
    float _DelayCompleted = 0;

    void Awake() override;

    void ShowBanner(bool isTop, const std::string& tag) override;
    void ShowBanner(bool isTop) override;
    void ShowBannerNoRemote(bool isTop) override;
    void HideBanner() override;
    void ShowInterstitialAd(std::function<void()> completed) override;
    // The explicit empty std::function selects the callback overload; a call without arguments
    // would come back here without end.
    void ShowInterstitialAd() override { ShowInterstitialAd(std::function<void()>{}); }
    void ShowInterstitialAdForTag(const std::string& tag, std::function<void()> completed) override;
    // Here {} becomes an empty callback, which the full form tests before calling.
    void ShowInterstitialAdForTag(const std::string& tag) override { ShowInterstitialAdForTag(tag, {}); }
    bool IsInterstitialAdAvailable() override { return IsInterstitialAdAvailableForTag(kInterstitialTag); }
    bool IsInterstitialAdAvailableForTag(const std::string& tag) override;
    void ShowStaticInterstitialAd(std::function<void()> completed) override;
    void ShowStaticInterstitialAd() override { ShowStaticInterstitialAd(std::function<void()>{}); }
    void ShowStaticInterstitialAdForTag(const std::string& tag, std::function<void()> completed) override;
    void ShowStaticInterstitialAdForTag(const std::string& tag) override {
        ShowStaticInterstitialAdForTag(tag, {});
    }
    bool IsStaticInterstitialAdAvailable() override {
        return IsStaticInterstitialAdAvailableForTag(kStaticInterstitialTag);
    }
    bool IsStaticInterstitialAdAvailableForTag(const std::string& tag) override;
    void ShowIncentivizedAd(std::function<void(bool)> completed, float maxWaitingtimeForRewards) override;
    void ShowIncentivizedAd(std::function<void(bool)> completed) override;
    void ShowIncentivizedAdForTag(const std::string& tag, std::function<void(bool)> completed,
                                  float maxWaitingtimeForRewards) override;
    void ShowIncentivizedAdForTag(const std::string& tag, std::function<void(bool)> completed) override;
    bool IsIncentivizedAdAvailable() override { return IsIncentivizedAdAvailableForTag(""); }
    bool IsIncentivizedAdAvailableForTag(const std::string& tag) override;
    // Default arguments follow the static type at the call, so a call through OrbApplication uses
    // the defaults declared there, not these. Keep the two in step, here and for the other methods
    // with defaults.
    void ShowGifAds(int x = 0, int y = 420, int rotate = 0, float scale = 0.5f) override;
    void HideGifAds() override;

    void AnalyticsCustom(const std::string& eventName, const AnalyticsParams& parameters) override;
    void AnalyticsCustom(const std::string& eventName, const std::string& key,
                         const AnalyticsParams& value) override;
    void AnalyticsCustom(const std::string& eventName) override;
    void AnalyticsCustomSingleParam(const std::string& eventName, const AnalyticsParams& parameter) override;
    void UmengLevelStart(const std::string& level) override;
    void UmengLevelFail(const std::string& level) override;
    void UmengLevelFail(const std::string& level, int score) override;
    void UmengLevelFinish(const std::string& level) override;
    void UmengLevelFinish(const std::string& level, int score) override;
    void UmengSetUserLevel(int levelNo) override;
    void ReYunTrackEvent(const std::string& eventName) override;

    void TapticImpact(TapticImpactType type) override;
    // Declaring Share and FBShareImage here hides the base class's other overloads of those names;
    // the using lines below bring them back.
    void Share(const std::string& text, const std::string& imagePath) override;
    // Leaving out shareCallback stores an empty one, which also discards the callback of an
    // earlier share.
    void FBShareText(const std::string& text, const std::string& hashTag,
                     std::function<void(std::string)> shareCallback = {}) override;
    void FBShareImage(const std::string& hashTag, const std::string& imagePath,
                      std::function<void(std::string)> shareCallback = {}) override;
    using OrbApplication::FBShareImage;
    using OrbApplication::Share;
    void RegisterLocalNotification() override;
    void AddLocalNotification(const std::string& notifiText, float waitSecond) override;
    void ClearAllLocalNotifications() override;
    void ReportScoreToLeaderboard(long long score, const std::string& boardId) override;
    bool ShowLeaderboard() override;
    bool ShowAchievements() override;
    bool ReportAchievement(long long score, const std::string& boardId) override;
    void Login() override;
    bool IsNeedShowMoreGame() override;
    void MoreGameClick() override;
    bool IsNeedShowPrivacy() override;
    bool IsNeedShowFeedBack() override;
    void ShowPrivacy(PrivacyType type) override;
    bool IsNeedShowLogout() override;
    void ShowLogout() override;
    bool IsNeedShowAntiAddiction() override;
    void ShowAntiAddction() override;
    Channel channel() override;
    std::string udid() override;
    int GetSystemVersion() override;
    std::string GetRemoteValueString(const std::string& key,
                                     const std::string& defaultValue = "default") override;
    void SendEmail(const std::string& subject, const std::string& recipients,
                   const std::string& emailBody) override;
    void QuitApp() override;
    void RateByUrl() override;
    void RateInGame() override;
    bool CanRateInGame() override;

    // Copies member by member, so callbacks, listener keys and wait state come along, while a
    // lambda subscribed earlier still holds the original's this pointer.
    OrbApplicationAndroidImp(const OrbApplicationAndroidImp& other) = default;

  private:
    // The rewarded video's end: told once, after the ad has closed.
    void FinishIncentivized();
    // Entered from both the rewarded and the failed event. It finishes the request only if the
    // hide has already come.
    void OnIncentivizedResult();
    // Finishes at once or starts the wait, depending on whether _DelayCompleted is still above
    // zero.
    void OnIncentivizedHidden();
    void Unsubscribe();
    // The slots are not emptied after use. What keeps a callback from running again is the removal
    // of its listeners.
    std::function<void()> _lastCompleteInterstitialAdCallback, _lastCompleteStaticInterstitialAdCallback;
    std::function<void(bool)> _lastCompleteIncentivizedADCallback;
    // The two interstitial keys and videoHide_ belong to onDidHideAd, the last two to the reward
    // events. A key must be removed from the event that gave it.
    engine::ListenerKey interstitialHide_{}, staticHide_{}, videoHide_{}, videoDone_{}, videoFailed_{};
    // True from the hide until the finish while a result is still awaited. It tells
    // OnIncentivizedResult whether to finish now or just note the result.
    bool finishPending_ = false;
};

}  // namespace grove
