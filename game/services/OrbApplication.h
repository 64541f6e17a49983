/*
 * Declares the abstract facade between the game and an edition's ads, analytics, sharing and
 * device functions. Its non-virtual methods hold the shared rules and end in virtual ones that the
 * edition implements: a share from memory, for instance, becomes a share by file path. Outcomes
 * return through the callback_ methods, called directly or by name through SendMessage, which
 * update the public state and raise the events. Awake has to run before Current can return the
 * object.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/services/DesktopAnalytics.h"

// Only pointers to it are passed here, so users of this header do not need the SDL headers.
struct SDL_Surface;

namespace grove {

// The one place through which the game reaches the device's and the publisher's services. The
// base holds the state and the platform-independent rules; an edition supplies the rest.
class OrbApplication : public engine::Behaviour {
  public:
    enum class TapticImpactType { Light = 0, Medium = 1, Heavy = 2 };
    enum class Channel {
        ios_appstore = 0,
        android_googleplay = 1,
        oppo = 2,
        vivo = 3,
        m4399 = 4,
        orbhouse = 5,
        oppo_mini = 6,
        unknown = 7
    };
    // Counts from 1, so a zero is not one of these values.
    enum class PrivacyType { Privacy = 1, Rules = 2, Feedback = 3 };

    // Awake gives the game object this name, whatever it was called before.
    static constexpr const char* kObjectName = "__orbapplication__";
    // Appended to the data folder's text as it stands, so the leading slash is needed.
    static constexpr const char* kSharedImageFile = "/temp_sharedImage.png";

    // Raised by the callback_ methods after the flags, volume and pause have been brought up to
    // date, so a listener sees the new state.
    engine::Event<> onBannerWasClicked, onADWasClicked, onDidShowAd, onDidHideAd, onDidCompleteAdRewards,
        onDidCompleteAdRewardsFailed, onInstallShortcutSuccess;
    // True comes with the user id, false with an empty text.
    engine::Event<bool, std::string> onFacebookLogin;

    // Cleared when an ad is shown or fails to complete, set when it completes. It tells of the
    // latest ad only, so read it before the next one is shown.
    bool HasGettedADRewards = false;
    // This flag and the next hold their initial values until Awake overwrites them from the remote
    // settings, whose fallbacks are the same.
    bool CanAdsByRemote = true;
    bool CanShowBannerRemote = false;
    // Awake sets this unless readyOnCreate_ was cleared.
    bool isInitFinish = false;
    int InterstitialMinimumInterval = 20;
    int InterstitialMinimumLevel = 1;
    bool IsRewardedVideoAvailable = true;
    // The scale noted when an ad is shown. Returning to it is the work of the pause set, not of
    // this field.
    float saveTimeScale = 1;
    bool leaderboardSupported = false;

    // The facade created last and still alive, or null.
    static OrbApplication* Current() { return sCurrent.get(); }

    // Life cycle: creation (Awake), first frame (Start), per frame (Update).
    void Awake() override;

    // Banner
    virtual void ShowBanner(bool isTop, const std::string& tag) = 0;
    // The base forwards neither overload to the other; an edition implements both.
    virtual void ShowBanner(bool isTop) = 0;
    virtual void ShowBannerNoRemote(bool isTop) = 0;
    // DisableAds calls this without asking whether a banner is up, so an implementation has to
    // cope with there being none.
    virtual void HideBanner() = 0;
    // Interstitials
    virtual void ShowInterstitialAd(std::function<void()> completed) = 0;
    // Each form is a separate pure method, with or without a tag and a completion; an edition that
    // wants them to behave alike has to forward between them itself.
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowInterstitialAdForTag(const std::string& tag, std::function<void()> completed) = 0;
    virtual void ShowInterstitialAdForTag(const std::string& tag) = 0;
    virtual bool IsInterstitialAdAvailable() = 0;
    virtual bool IsInterstitialAdAvailableForTag(const std::string& tag) = 0;
    virtual void ShowStaticInterstitialAd(std::function<void()> completed) = 0;
    virtual void ShowStaticInterstitialAd() = 0;
    virtual void ShowStaticInterstitialAdForTag(const std::string& tag, std::function<void()> completed) = 0;
    virtual void ShowStaticInterstitialAdForTag(const std::string& tag) = 0;
    virtual bool IsStaticInterstitialAdAvailable() = 0;
    virtual bool IsStaticInterstitialAdAvailableForTag(const std::string& tag) = 0;
    // Rewarded video; completed(true) means the reward was earned.
    virtual void ShowIncentivizedAd(std::function<void(bool)> completed, float maxWaitingtimeForRewards) = 0;
    virtual void ShowIncentivizedAd(std::function<void(bool)> completed) = 0;
    virtual void ShowIncentivizedAdForTag(const std::string& tag, std::function<void(bool)> completed,
                                          float maxWaitingtimeForRewards) = 0;
    virtual void ShowIncentivizedAdForTag(const std::string& tag, std::function<void(bool)> completed) = 0;
    virtual bool IsIncentivizedAdAvailable() = 0;
    virtual bool IsIncentivizedAdAvailableForTag(const std::string& tag) = 0;
    // Ads switch
    bool AdsDisable() const;
    // Stores the switch and nothing more: a banner on screen stays, and the base refuses no ad
    // because of it. The edition has to ask AdsDisable.
    void SetAdsDisable(bool disable);
    // An override that leaves out the base step has to store the switch and hide the banner
    // itself.
    virtual void DisableAds();
    // Native and animated ads
    virtual bool IsNativeAdAvailable() { return true; }
    virtual std::string LoadNativeAdInfo() { return ""; }
    virtual void ClickNativeAd(const std::string&) {}
    // Default arguments follow the type the call is made through: a call on this base passes 0,
    // 420, 0 and 0.5 even if an override declares others.
    virtual void ShowGifAds(int x = 0, int y = 420, int rotate = 0, float scale = 0.5f);
    virtual void HideGifAds() {}
    // Analytics
    void TarnAnalyticsCustom(const std::string& eventName, const AnalyticsParams& parameters);
    void TarnAnalyticsCustom(const std::string& eventName, const std::string& key,
                             const AnalyticsParams& value);
    // Passes null parameters, so the engine line has no "parameters" field.
    void TarnAnalyticsCustom(const std::string& eventName);
    // All TarnAnalyticsCustom forms end in this one, so it must accept null parameters, which mean
    // none. The other AnalyticsCustom forms are not called by the base.
    virtual void AnalyticsCustom(const std::string& eventName, const AnalyticsParams& parameters) = 0;
    virtual void AnalyticsCustom(const std::string& eventName, const std::string& key,
                                 const AnalyticsParams& value) = 0;
    virtual void AnalyticsCustom(const std::string& eventName) = 0;
    virtual void AnalyticsCustomSingleParam(const std::string& eventName,
                                            const AnalyticsParams& parameter) = 0;
    // Third-party analytics: nothing in the base.
    virtual void UmengLevelStart(const std::string&) {}
    virtual void UmengLevelFail(const std::string&) {}
    virtual void UmengLevelFail(const std::string&, int) {}
    virtual void UmengLevelFinish(const std::string&) {}
    virtual void UmengLevelFinish(const std::string&, int) {}
    virtual void UmengSetUserLevel(int) {}
    virtual void ReYunTrackEvent(const std::string&) {}
    // Haptics
    virtual void TapticImpact(TapticImpactType type) = 0;
    // TapticImpact is not guarded by this in the base; the edition or the caller has to ask.
    bool CanTapticImpact();
    // Changes the cache and the store together, so CanTapticImpact gives the new answer without
    // another read.
    void ChangeTapticImpact(bool enable);
    // Sharing
    virtual void Share(const std::string& text, const std::string& imagePath) = 0;
    // An edition that overrides one Share hides the other overloads for calls through its own
    // type, unless it brings them in with a using declaration.
    void Share(const std::string& imagePath) { Share("", imagePath); }
    void Share(SDL_Surface* image) { Share("", image); }
    void Share(const std::string& text, SDL_Surface* image);
    // The callback may be left out: callback_fbShareResult tests it before the call.
    virtual void FBShareText(const std::string& text, const std::string& hashTag,
                             std::function<void(std::string)> shareCallback = {}) = 0;
    virtual void FBShareImage(const std::string& hashTag, const std::string& imagePath,
                              std::function<void(std::string)> shareCallback = {}) = 0;
    void FBShareImage(const std::string& hashTag, SDL_Surface* image,
                      std::function<void(std::string)> shareCallback = {});
    // Local notifications
    void AddCommonLocalNotifications(const std::string& morrowMsg, const std::string& day357Msg,
                                     const std::string& day468Msg);
    static std::string getRandomString(const std::string& str);
    virtual void RegisterLocalNotification() = 0;
    // The wait counts from now, in seconds. A float holds whole seconds exactly up to 16777216,
    // and the week that the common reminders span is 604800.
    virtual void AddLocalNotification(const std::string& notifiText, float waitSecond) = 0;
    // AddCommonLocalNotifications does not call this itself, so a caller that wants a fresh plan
    // instead of an addition has to do so first.
    virtual void ClearAllLocalNotifications() = 0;
    // Social
    virtual void ReportScoreToLeaderboard(long long score, const std::string& boardId);
    virtual bool ShowLeaderboard();
    virtual bool ShowAchievements();
    virtual bool ReportAchievement(long long score, const std::string& boardId);
    virtual void Login();
    // Service pages
    virtual bool IsNeedShowMoreGame() { return false; }
    virtual void MoreGameClick() {}
    virtual void OnMiniMoreGameClick(const std::string& url);
    virtual bool IsInstallShortcut() { return true; }
    virtual void InstallShortcut() {}
    // In the base the IsNeedShow tests answer false and the matching actions do nothing, so an
    // edition overrides test and action together.
    virtual bool IsNeedShowPrivacy() { return false; }
    virtual bool IsNeedShowFeedBack() { return false; }
    virtual void ShowPrivacy(PrivacyType) {}
    virtual bool IsNeedShowLogout() { return false; }
    virtual void ShowLogout() {}
    virtual bool IsNeedShowAntiAddiction() { return false; }
    virtual void ShowAntiAddction() {}
    // Device and app
    virtual Channel channel() = 0;
    virtual std::string udid() = 0;
    virtual int GetSystemVersion() { return -1; }
    // The network as the rewarded-video reports name it: "NotReachable",
    // "ReachableViaCarrierDataNetwork" or "ReachableViaLocalAreaNetwork". The base has no probe
    // and reports the local network.
    virtual std::string InternetReachability() { return "ReachableViaLocalAreaNetwork"; }
    // A caller that gives no default gets the text "default" from the base, not an empty one.
    virtual std::string GetRemoteValueString(const std::string& key,
                                             const std::string& defaultValue = "default");
    virtual void SendEmail(const std::string& subject, const std::string& recipients,
                           const std::string& emailBody) = 0;
    virtual void QuitApp() = 0;
    virtual void RateByUrl() = 0;
    virtual void RateInGame() = 0;
    virtual bool CanRateInGame() = 0;

    // Messages from the device side, each with one text argument.
    void callback_bannerWasClicked(const std::string& tag);
    void callback_didCompleteAdWithTag(const std::string& tag);
    void callback_didFailToCompleteAdWithTag(const std::string& tag);
    // Has to be followed by callback_didHideAdWithTag: this one mutes the game and adds the ad's
    // pause, and only the other takes both back.
    void callback_didShowAdWithTag(const std::string& tag);
    void callback_didHideAdWithTag(const std::string& tag);
    void callback_didClickAdWithTag(const std::string& tag);
    void callback_completeFacebookLogin(const std::string& userId);
    void callback_failedFacebookLogin();
    void callback_didInstallShortcut();
    void callback_fbShareResult(const std::string& result);
    void callback_registerNotificationResult(const std::string& result);
    void callback_registerNotification_launch();
    // Delivers a named message the way the device side does; false for an unknown name.
    bool SendMessage(const std::string& name, const std::string& argument);

    // The cached haptics switch: -1 unknown, 1 on, 0 off.
    static int tapticImapct;

  protected:
    // Protected because only editions are built; it also registers the reset of the static
    // members.
    OrbApplication();
    // A copy takes over the flags and the stored share callback, but becomes Current only when its
    // own Awake runs.
    OrbApplication(const OrbApplication& other) = default;
    // Editions that wait for something before they are ready clear this before the base step.
    bool readyOnCreate_ = true;
    // The base only calls this; an edition stores the caller's callback here before it starts a
    // share.
    std::function<void(std::string)> mShareCallback;

  private:
    // The picture of a share from memory, as a PNG in the data folder; empty on failure.
    static std::string WriteSharedImage(SDL_Surface* image);
    // Set in Awake and not in the constructor, so a facade that has not woken yet cannot be found.
    // A second one that wakes replaces the first.
    static inline engine::Ref<OrbApplication> sCurrent{};
};

}  // namespace grove
