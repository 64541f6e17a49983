/*
 * Carries the game's requests to the Android device as named bridge calls with text arguments, and
 * turns the device's ad messages back into callbacks. An interstitial is checked for availability
 * first; if none is ready the callback runs at once, otherwise it waits for onDidHideAd. A
 * rewarded video waits for two messages, the hide and the result, in either order, and
 * _DelayCompleted, finishPending_ and a timer decide when it finishes. Interstitial, static
 * interstitial and rewarded video each have one callback slot, so a new request replaces the
 * previous one of its kind.
 */
#include "game/services/OrbApplicationAndroidImp.h"

#include "engine/core/Log.h"
#include "game/services/OrbApplicationKestrelAndroidImp.h"
#include "game/services/UBridge.h"

namespace grove {
namespace {
// Names the delayed finish. Invoke and CancelInvoke have to use the same text, or a waiting timer
// could not be cancelled.
constexpr const char* kFinish = "FinishIncentivized";
// Bridge arguments are strings, and a flag crosses as True or False with a capital letter;
// std::to_string would give 1 or 0.
std::string Bool(bool b) {
    return b ? "True" : "False";
}
}  // namespace

// Fills in the class names before the base Awake runs, so they are already set for anything that
// happens there.
void OrbApplicationAndroidImp::Awake() {
    mJavaClassUBridge = UBridge::kClassName;
    mJavaClassAppActivity = kAppActivityClass;
    OrbApplication::Awake();
}

// ---- banner and interstitials

void OrbApplicationAndroidImp::ShowBanner(bool isTop, const std::string& tag) {
    // If any of the three gates fails, nothing is sent and the caller gets no sign of it.
    if (AdsDisable() || !CanAdsByRemote || !CanShowBannerRemote) return;
    UBridge::Call("ShowBanner", {Bool(isTop), tag});
}

void OrbApplicationAndroidImp::ShowBanner(bool isTop) {
    ShowBanner(isTop, kBannerTag);
}

// Leaves out just the CanShowBannerRemote gate. With that flag false and the other two gates open,
// ShowBanner sends nothing while this method still sends the call.
void OrbApplicationAndroidImp::ShowBannerNoRemote(bool isTop) {
    if (AdsDisable() || !CanAdsByRemote) return;
    UBridge::Call("ShowBanner", {Bool(isTop), kBannerTag});
}

// Has no gate, so a banner already on screen can still be taken down after ads have been disabled.
void OrbApplicationAndroidImp::HideBanner() {
    UBridge::Call("HideBanner");
}

// Answers false without asking the device when ads are disabled or remotely off.
// ShowInterstitialAdForTag has no gates of its own and relies on this check.
bool OrbApplicationAndroidImp::IsInterstitialAdAvailableForTag(const std::string& tag) {
    if (AdsDisable() || !CanAdsByRemote) return false;
    return UBridge::CallBool("IsInterstitialAdAvailableForTag", false, {tag});
}

bool OrbApplicationAndroidImp::IsStaticInterstitialAdAvailableForTag(const std::string& tag) {
    if (AdsDisable() || !CanAdsByRemote) return false;
    return UBridge::CallBool("IsStaticInterstitialAdAvailableForTag", false, {tag});
}

void OrbApplicationAndroidImp::ShowInterstitialAd(std::function<void()> completed) {
    ShowInterstitialAdForTag(kInterstitialTag, std::move(completed));
}

// With no ad available, completed runs before this method returns; otherwise it runs on the next
// onDidHideAd. Callers must cope with both. An empty function is allowed.
void OrbApplicationAndroidImp::ShowInterstitialAdForTag(const std::string& tag,
                                                        std::function<void()> completed) {
    if (!IsInterstitialAdAvailableForTag(tag)) {
        if (completed) completed();
        return;
    }
    // Drops the listener of an earlier request whose hide message has not come. Otherwise one hide
    // would run two listeners, and both would call the newest callback, since they read the same
    // member.
    onDidHideAd.Remove(interstitialHide_);
    _lastCompleteInterstitialAdCallback = std::move(completed);
    // Subscribed before the bridge call, so a hide message that arrives during that call is not
    // missed.
    interstitialHide_ = onDidHideAd.Add([this] {
        // One hide ends one request: with the listener gone, later hide messages, such as a
        // rewarded video's, do not run this callback again.
        onDidHideAd.Remove(interstitialHide_);
        // Works on a copy, because the callback may request another ad and so overwrite the member
        // while it is still running.
        if (auto done = _lastCompleteInterstitialAdCallback) done();
    });
    UBridge::Call("ShowInterstitialAdForTag", {tag});
}

void OrbApplicationAndroidImp::ShowStaticInterstitialAd(std::function<void()> completed) {
    ShowStaticInterstitialAdForTag(kStaticInterstitialTag, std::move(completed));
}

// Same flow as the ordinary interstitial, but with its own key and callback slot, so a request of
// one kind does not replace the other's.
void OrbApplicationAndroidImp::ShowStaticInterstitialAdForTag(const std::string& tag,
                                                              std::function<void()> completed) {
    if (!IsStaticInterstitialAdAvailableForTag(tag)) {
        if (completed) completed();
        return;
    }
    onDidHideAd.Remove(staticHide_);
    _lastCompleteStaticInterstitialAdCallback = std::move(completed);
    staticHide_ = onDidHideAd.Add([this] {
        onDidHideAd.Remove(staticHide_);
        if (auto done = _lastCompleteStaticInterstitialAdCallback) done();
    });
    UBridge::Call("ShowStaticInterstitialAdForTag", {tag});
}

// ---- rewarded video

bool OrbApplicationAndroidImp::IsIncentivizedAdAvailableForTag(const std::string& tag) {
    // AdsDisable is not asked here, so rewarded videos can stay available while banners and
    // interstitials are turned off.
    if (!CanAdsByRemote) return false;
    return UBridge::CallBool("IsIncentivizedAdAvailableForTag", false, {tag});
}

void OrbApplicationAndroidImp::ShowIncentivizedAd(std::function<void(bool)> completed,
                                                  float maxWaitingtimeForRewards) {
    ShowIncentivizedAdForTag("", std::move(completed), maxWaitingtimeForRewards);
}

void OrbApplicationAndroidImp::ShowIncentivizedAd(std::function<void(bool)> completed) {
    ShowIncentivizedAdForTag("", std::move(completed), kDefaultWaitForRewards);
}

void OrbApplicationAndroidImp::ShowIncentivizedAdForTag(const std::string& tag,
                                                        std::function<void(bool)> completed) {
    ShowIncentivizedAdForTag(tag, std::move(completed), kDefaultWaitForRewards);
}

void OrbApplicationAndroidImp::ShowIncentivizedAdForTag(const std::string& tag,
                                                        std::function<void(bool)> completed,
                                                        float maxWaitingtimeForRewards) {
    _lastCompleteIncentivizedADCallback = std::move(completed);
    _DelayCompleted = maxWaitingtimeForRewards;
    // Old listeners go first, since the keys are about to be overwritten and a listener whose key
    // is lost could no longer be removed.
    Unsubscribe();
    videoHide_ = onDidHideAd.Add([this] { OnIncentivizedHidden(); });
    videoDone_ = onDidCompleteAdRewards.Add([this] { OnIncentivizedResult(); });
    videoFailed_ = onDidCompleteAdRewardsFailed.Add([this] { OnIncentivizedResult(); });
    // A finish timer left from the previous request would otherwise end the new one too early, and
    // a finishPending_ still true would let an early result do the same.
    CancelInvoke(kFinish);
    finishPending_ = false;
    UBridge::Call("ShowIncentivizedAdForTag", {tag});
}

// Serves success and failure alike. After the hide it cuts the wait short: a result 0.5 seconds
// into a 2-second wait finishes right then. Before the hide the ad is still open, so the result is
// just noted.
void OrbApplicationAndroidImp::OnIncentivizedResult() {
    // The message handlers have already set HasGettedADRewards.
    if (finishPending_) {
        CancelInvoke(kFinish);
        FinishIncentivized();
    } else {
        // Zero records that the result is in, so OnIncentivizedHidden will finish without a wait.
        _DelayCompleted = 0;
    }
}

void OrbApplicationAndroidImp::OnIncentivizedHidden() {
    if (_DelayCompleted > 0) {
        // Lets a result that arrives during the wait finish the request instead of just zeroing
        // the delay.
        finishPending_ = true;
        Invoke(
            kFinish, [this] { FinishIncentivized(); }, _DelayCompleted);
    } else {
        FinishIncentivized();
    }
}

// Reached by a hide that needs no wait, by a result after the hide, or by the timer. When the
// timer runs out, HasGettedADRewards is passed on as it stands.
void OrbApplicationAndroidImp::FinishIncentivized() {
    finishPending_ = false;
    // Listeners go before the callback runs, because it may start the next video; removing them
    // afterwards would take off that request's new ones.
    Unsubscribe();
    if (auto done = _lastCompleteIncentivizedADCallback) done(HasGettedADRewards);
}

// Also runs before the first subscription, when the keys hold their initial values, and on keys
// already removed, so it counts on Remove accepting such keys.
void OrbApplicationAndroidImp::Unsubscribe() {
    onDidHideAd.Remove(videoHide_);
    onDidCompleteAdRewards.Remove(videoDone_);
    onDidCompleteAdRewardsFailed.Remove(videoFailed_);
}

void OrbApplicationAndroidImp::ShowGifAds(int x, int y, int rotate, float scale) {
    // std::to_string prints a float with six decimals, so a scale of 0.5 crosses as 0.500000.
    UBridge::Call("ShowGifAds",
                  {std::to_string(x), std::to_string(y), std::to_string(rotate), std::to_string(scale)});
}

void OrbApplicationAndroidImp::HideGifAds() {
    UBridge::Call("HideGifAds");
}

// ---- analytics

void OrbApplicationAndroidImp::AnalyticsCustom(const std::string& eventName,
                                               const AnalyticsParams& parameters) {
    // Null parameters cross as the word null. Other values that are not objects become empty text,
    // because FlattenParameters accepts objects only.
    UBridge::Call(
        "AnalyticsCustom",
        {eventName,
         parameters.is_null() ? "null" : OrbApplicationKestrelAndroidImp::FlattenParameters(parameters)});
}

void OrbApplicationAndroidImp::AnalyticsCustom(const std::string& eventName, const std::string& key,
                                               const AnalyticsParams& value) {
    AnalyticsParams p = AnalyticsParams::object();
    p[key] = value;
    AnalyticsCustom(eventName, p);
}

void OrbApplicationAndroidImp::AnalyticsCustom(const std::string& eventName) {
    AnalyticsCustom(eventName, AnalyticsParams());
}

void OrbApplicationAndroidImp::AnalyticsCustomSingleParam(const std::string& eventName,
                                                          const AnalyticsParams& parameter) {
    // Sends the bare value without a key, and without the object check that FlattenParameters
    // makes.
    UBridge::Call("AnalyticsCustomSingleParam", {eventName, ParamText(parameter)});
}

void OrbApplicationAndroidImp::UmengLevelStart(const std::string& level) {
    UBridge::Call("UmengLevelStart", {level});
}
void OrbApplicationAndroidImp::UmengLevelFail(const std::string& level) {
    UBridge::Call("UmengLevelFail", {level});
}
// Uses the same bridge name as the form without a score; the extra argument is the only difference
// the device side sees.
void OrbApplicationAndroidImp::UmengLevelFail(const std::string& level, int score) {
    UBridge::Call("UmengLevelFail", {level, std::to_string(score)});
}
void OrbApplicationAndroidImp::UmengLevelFinish(const std::string& level) {
    UBridge::Call("UmengLevelFinish", {level});
}
void OrbApplicationAndroidImp::UmengLevelFinish(const std::string& level, int score) {
    UBridge::Call("UmengLevelFinish", {level, std::to_string(score)});
}
void OrbApplicationAndroidImp::UmengSetUserLevel(int levelNo) {
    UBridge::Call("UmengSetUserLevel", {std::to_string(levelNo)});
}
void OrbApplicationAndroidImp::ReYunTrackEvent(const std::string& eventName) {
    UBridge::Call("ReYunTrackEvent", {eventName});
}

// ---- device services

void OrbApplicationAndroidImp::TapticImpact(TapticImpactType type) {
    if (!CanTapticImpact()) return;
    // The enum crosses as its number, so reordering TapticImpactType would change what the device
    // is told. ShowPrivacy depends on PrivacyType in the same way.
    UBridge::Call("TapticImpact", {std::to_string(static_cast<int>(type))});
}

// The text is dropped; just the image path goes to the bridge.
void OrbApplicationAndroidImp::Share(const std::string&, const std::string& imagePath) {
    UBridge::Call("Share", {imagePath});
}

void OrbApplicationAndroidImp::FBShareText(const std::string& text, const std::string& hashTag,
                                           std::function<void(std::string)> shareCallback) {
    // Stored before the call, so a result arriving during it finds the callback. Both Facebook
    // share methods use this slot, so a second share replaces the first one's callback.
    mShareCallback = std::move(shareCallback);
    UBridge::Call("FBShareText", {text, hashTag});
}

void OrbApplicationAndroidImp::FBShareImage(const std::string& hashTag, const std::string& imagePath,
                                            std::function<void(std::string)> shareCallback) {
    mShareCallback = std::move(shareCallback);
    UBridge::Call("FBShareImage", {hashTag, imagePath});
}

void OrbApplicationAndroidImp::RegisterLocalNotification() {
    UBridge::Call("RegisterLocalNotification");
}
void OrbApplicationAndroidImp::AddLocalNotification(const std::string& notifiText, float waitSecond) {
    UBridge::Call("AddLocalNotification", {notifiText, std::to_string(waitSecond)});
}
void OrbApplicationAndroidImp::ClearAllLocalNotifications() {
    UBridge::Call("ClearAllLocalNotifications");
}

void OrbApplicationAndroidImp::ReportScoreToLeaderboard(long long score, const std::string& boardId) {
    UBridge::Call("ReportScoreToLeaderboard", {std::to_string(score), boardId});
}
// The return value reports whether leaderboards are supported, not whether the screen opened. The
// show request goes out before that is known.
bool OrbApplicationAndroidImp::ShowLeaderboard() {
    UBridge::Call("ShowLeaderboard");
    return leaderboardSupported = UBridge::CallBool("IsLeaderboardSupported", false);
}
bool OrbApplicationAndroidImp::ShowAchievements() {
    // The bridge name is singular, unlike this method's, and has to stay as the device side knows
    // it.
    UBridge::Call("ShowAchievement");
    return leaderboardSupported = UBridge::CallBool("IsLeaderboardSupported", false);
}
bool OrbApplicationAndroidImp::ReportAchievement(long long score, const std::string& boardId) {
    UBridge::Call("ReportAchievement", {std::to_string(score), boardId});
    return leaderboardSupported = UBridge::CallBool("IsLeaderboardSupported", false);
}
void OrbApplicationAndroidImp::Login() {
    UBridge::Call("Login");
}

bool OrbApplicationAndroidImp::IsNeedShowMoreGame() {
    return UBridge::CallBool("IsNeedShowMoreGame", false);
}
void OrbApplicationAndroidImp::MoreGameClick() {
    UBridge::Call("MoreGameClick");
}
bool OrbApplicationAndroidImp::IsNeedShowPrivacy() {
    return UBridge::CallBool("IsNeedShowPrivacy", false);
}
bool OrbApplicationAndroidImp::IsNeedShowFeedBack() {
    return UBridge::CallBool("IsNeedShowFeedBack", false);
}
void OrbApplicationAndroidImp::ShowPrivacy(PrivacyType type) {
    UBridge::Call("ShowPrivacy", {std::to_string(static_cast<int>(type))});
}
bool OrbApplicationAndroidImp::IsNeedShowLogout() {
    return UBridge::CallBool("IsNeedShowLogout", false);
}
void OrbApplicationAndroidImp::ShowLogout() {
    UBridge::Call("ShowLogout");
}
bool OrbApplicationAndroidImp::IsNeedShowAntiAddiction() {
    return UBridge::CallBool("IsNeedShowAntiAddiction", false);
}
void OrbApplicationAndroidImp::ShowAntiAddction() {
    UBridge::Call("ShowAntiAddction");
}

// The fallback orbhouse is itself one of ParseChannel's names, so falling back gives that channel
// and not unknown.
OrbApplication::Channel OrbApplicationAndroidImp::channel() {
    return OrbApplicationKestrelAndroidImp::ParseChannel(UBridge::CallString("GetChannel", "orbhouse"));
}
std::string OrbApplicationAndroidImp::udid() {
    return UBridge::CallString("GetUDID", "desktop");
}
// The fallback of -1 lies below every real SDK level, so a test such as version >= 26 fails on it.
int OrbApplicationAndroidImp::GetSystemVersion() {
    return UBridge::CallInt("GetAndroidSDKVersion", -1);
}
std::string OrbApplicationAndroidImp::GetRemoteValueString(const std::string& key,
                                                           const std::string& defaultValue) {
    std::string value = UBridge::CallString("GetRemoteValueString", "", {key});
    // An empty reply counts as no value, so a key set to empty text also gives defaultValue.
    return value.empty() ? defaultValue : value;
}
void OrbApplicationAndroidImp::SendEmail(const std::string& subject, const std::string& recipients,
                                         const std::string& emailBody) {
    UBridge::Call("SendEmail", {subject, recipients, emailBody});
}
void OrbApplicationAndroidImp::QuitApp() {
    UBridge::Call("QuitApp");
}
void OrbApplicationAndroidImp::RateByUrl() {
    UBridge::Call("RateByUrl");
}
// Shows nothing and only logs that in-app rating is not offered, in line with CanRateInGame, which
// returns false every time.
void OrbApplicationAndroidImp::RateInGame() {
    engine::Log::Info("未提供内评价");
}
bool OrbApplicationAndroidImp::CanRateInGame() {
    engine::Log::Info("未提供内评价");
    return false;
}

}  // namespace grove
