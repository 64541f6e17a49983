/*
 * Declares the facade that the rest of the game calls for ads, analytics, sharing, notifications,
 * store pages and device queries. The short forms with a body here add a fixed tag and hand over
 * to the tagged method, so the tagged one holds the behaviour for both. Start-up has its own
 * private part: a coroutine for the time limit and the key of a listener. Advertising calls report
 * their end through callbacks, so a caller goes on from the callback and not from the return of
 * the call.
 */
#pragma once
#include "engine/core/Coroutines.h"
#include "game/services/OrbApplication.h"

namespace grove {

// The edition the game runs. It waits for the publisher SDK (or a time-out) before the game may
// leave the start scene, serves advertising locally and sends everything else to the bridge.
class OrbApplicationKestrelAndroidImp : public OrbApplication {
  public:
    // Real seconds after creation at which the start-up goes on without the SDK.
    static constexpr float kInitTimeout = 10.0f;
    // The tag that both untagged banner calls pass on; it becomes a temporary std::string at each
    // call.
    static constexpr const char* kBannerTag = "banner";

    // Desktop: a rewarded video is "not available" unless fake ads are switched on.
    static void SetFakeAds(bool on);
    // Reads the switch that SetFakeAds sets; both are static, so the choice can be made before an
    // instance exists.
    static bool fakeAds();

    void Awake() override;
    void Start() override;

    void ShowBanner(bool isTop, const std::string& tag) override;
    // The call is virtual: a derived class that overrides the two-argument form changes this one
    // and ShowBannerNoRemote as well.
    void ShowBanner(bool isTop) override { ShowBanner(isTop, kBannerTag); }
    // Takes the same path as ShowBanner(isTop), with the same tag; nothing at this level tells the
    // two apart.
    void ShowBannerNoRemote(bool isTop) override { ShowBanner(isTop, kBannerTag); }
    void HideBanner() override;
    void ShowInterstitialAd(std::function<void()> completed) override;
    void ShowInterstitialAd() override;
    void ShowInterstitialAdForTag(const std::string& tag, std::function<void()> completed) override;
    void ShowInterstitialAdForTag(const std::string& tag) override;
    // Asks about the fixed tag "Interstitial". Availability under another tag has to be asked
    // through the tagged form.
    bool IsInterstitialAdAvailable() override { return IsInterstitialAdAvailableForTag("Interstitial"); }
    bool IsInterstitialAdAvailableForTag(const std::string& tag) override;
    void ShowStaticInterstitialAd(std::function<void()> completed) override;
    void ShowStaticInterstitialAd() override;
    void ShowStaticInterstitialAdForTag(const std::string& tag, std::function<void()> completed) override;
    void ShowStaticInterstitialAdForTag(const std::string& tag) override;
    // Static interstitials have a tag of their own, so this answer is separate from that of
    // IsInterstitialAdAvailable.
    bool IsStaticInterstitialAdAvailable() override {
        return IsStaticInterstitialAdAvailableForTag("StaticInterstitial");
    }
    bool IsStaticInterstitialAdAvailableForTag(const std::string& tag) override;
    void ShowIncentivizedAd(std::function<void(bool)> completed, float maxWaitingtimeForRewards) override;
    void ShowIncentivizedAd(std::function<void(bool)> completed) override;
    void ShowIncentivizedAdForTag(const std::string& tag, std::function<void(bool)> completed,
                                  float maxWaitingtimeForRewards) override;
    void ShowIncentivizedAdForTag(const std::string& tag, std::function<void(bool)> completed) override;
    bool IsIncentivizedAdAvailable() override { return IsIncentivizedAdAvailableForTag(""); }
    bool IsIncentivizedAdAvailableForTag(const std::string& tag) override;

    // The answer is fixed, so a caller that checks it first never goes on to LoadNativeAdInfo or
    // ClickNativeAd.
    bool IsNativeAdAvailable() override { return false; }
    std::string LoadNativeAdInfo() override;
    void ClickNativeAd(const std::string& adId) override;

    void AnalyticsCustom(const std::string& eventName, const AnalyticsParams& parameters) override;
    void AnalyticsCustom(const std::string& eventName, const std::string& key,
                         const AnalyticsParams& value) override;
    void AnalyticsCustom(const std::string& eventName) override;
    void AnalyticsCustomSingleParam(const std::string& eventName, const AnalyticsParams& parameter) override;
    // The bridge's flat text of event parameters: key,value,key,value.
    static std::string FlattenParameters(const AnalyticsParams& parameters);

    void TapticImpact(TapticImpactType type) override;
    // Overrides named Share and FBShareImage hide the base class's other overloads of those names.
    // The using declarations below bring them back for calls made through this type.
    void Share(const std::string& text, const std::string& imagePath) override;
    // Default arguments follow the static type of the object, so a call through an OrbApplication
    // pointer uses the default declared there, not this one.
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
    Channel channel() override;
    std::string udid() override;
    int GetSystemVersion() override;
    void SendEmail(const std::string& subject, const std::string& recipients,
                   const std::string& emailBody) override;
    void QuitApp() override;
    void RateByUrl() override;
    void RateInGame() override;
    bool CanRateInGame() override;

    // A channel name as the bridge reports it, ignoring case; unknown when it is none.
    static Channel ParseChannel(const std::string& text);

  protected:
    // Protected constructors keep outside code from creating or copying an instance directly; a
    // derived class has to do it.
    OrbApplicationKestrelAndroidImp() = default;
    OrbApplicationKestrelAndroidImp(const OrbApplicationKestrelAndroidImp& other) = default;

  private:
    // As a coroutine it can suspend while the time runs, without holding up the frame loop.
    engine::Coroutine InitTimeout();
    static bool HalfChance();
    engine::ListenerKey readyListener_{};
};

}  // namespace grove
