/*
 * Runs the game without showing real ads: a request for an interstitial or rewarded video calls
 * back straight away and logs, while sharing, leaderboards and device services still go through
 * UBridge. Awake starts the bridge, listens for the publisher SDK and begins a timeout; Start then
 * initializes the SDK, and isInitFinish turns true on the ready event or the timeout, whichever
 * comes first. Ad availability is a random draw, for rewarded videos only while the shared fake
 * ads flag is on. Analytics events go both to the bridge and to OrbAnalyticsCustom.
 */
#include "game/services/OrbApplicationKestrelAndroidImp.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/OrbAnalyticsCustom.h"
#include "game/services/PublisherSdk.h"
#include "game/services/UBridge.h"

namespace grove {
namespace {
// A function-local static is created on first use, so the flag can be set before any instance
// exists, and all instances share it. Returning a reference lets SetFakeAds write the same
// variable that fakeAds reads.
bool& FakeAdsFlag() {
    static bool flag = false;
    return flag;
}
}  // namespace

// Keeps the local flag and the bridge's desktop video setting in step; writing the flag alone
// would leave the bridge on its old value.
void OrbApplicationKestrelAndroidImp::SetFakeAds(bool on) {
    FakeAdsFlag() = on;
    UBridge::SetDesktopVideos(on);
}
bool OrbApplicationKestrelAndroidImp::fakeAds() {
    return FakeAdsFlag();
}

// The even chance depends on Range leaving out its upper bound: it then draws 0 or 1, and 0 means
// yes.
bool OrbApplicationKestrelAndroidImp::HalfChance() {
    return engine::Random::Range(0, 2) == 0;
}

void OrbApplicationKestrelAndroidImp::Awake() {
    engine::Log::Info("OrbApplicationKestrelAndroidImp Awake");
    // Comes ahead of the base Awake, so the bridge has had its Start call before anything there
    // could use it.
    UBridge::Call("Start", {"currentActivity"});
    // Subscribed here, ahead of the Initialize call in Start, so a ready event raised during
    // initialization is not missed.
    readyListener_ = PublisherSdk::onReady().Add([this] { isInitFinish = true; });
    isInitFinish = false;
    // Real time: game time stands still while the game is paused, and the start
    // must not.
    StartCoroutine(InitTimeout());
    // Both readiness flags are false by the time the base Awake runs; isInitFinish then has to
    // wait for the SDK or the timeout.
    readyOnCreate_ = false;
    OrbApplication::Awake();
    engine::Log::Info("OrbApplicationKestrelAndroidImp Awake Finish");
}

void OrbApplicationKestrelAndroidImp::Start() {
    PublisherSdk::Initialize();
}

// A slow or absent SDK must not hold the game back for ever, so the flag is raised after
// kInitTimeout in any case.
engine::Coroutine OrbApplicationKestrelAndroidImp::InitTimeout() {
    co_await engine::WaitForSecondsRealtime{kInitTimeout};
    // If the ready event came first, the flag is already true: no warning appears and setting it
    // again changes nothing. The 10 s in the text is fixed, so edit it along with kInitTimeout.
    if (!isInitFinish) engine::Log::Warning("Publisher SDK not ready after 10 s; starting without it");
    isInitFinish = true;
}

// Position and tag are ignored, and disabling ads merely silences the log line.
void OrbApplicationKestrelAndroidImp::ShowBanner(bool, const std::string&) {
    if (!AdsDisable()) engine::Log::Info("ShowBanner");
}

void OrbApplicationKestrelAndroidImp::HideBanner() {
    engine::Log::Info("HideBanner");
}

// Draws afresh at each call, so two questions in a row can get different answers. Act on one
// answer instead of asking again.
bool OrbApplicationKestrelAndroidImp::IsInterstitialAdAvailableForTag(const std::string&) {
    return !AdsDisable() && HalfChance();
}

bool OrbApplicationKestrelAndroidImp::IsStaticInterstitialAdAvailableForTag(const std::string&) {
    return !AdsDisable() && HalfChance();
}

// Runs the callback before the log line and before returning, so whatever it does is already over
// when the caller goes on. Availability is not checked here.
void OrbApplicationKestrelAndroidImp::ShowInterstitialAd(std::function<void()> completed) {
    if (completed) completed();
    engine::Log::Info("ShowInterstitialAd");
}

// Unlike the callback form, this one asks for availability first, so even with ads enabled about
// half of the calls do nothing.
void OrbApplicationKestrelAndroidImp::ShowInterstitialAd() {
    if (IsInterstitialAdAvailable()) ShowInterstitialAd(std::function<void()>{});
}

void OrbApplicationKestrelAndroidImp::ShowInterstitialAdForTag(const std::string& tag,
                                                               std::function<void()> completed) {
    if (completed) completed();
    engine::Log::Info("ShowInterstitialAd:" + tag);
}

void OrbApplicationKestrelAndroidImp::ShowInterstitialAdForTag(const std::string& tag) {
    // The {} picks the overload with a callback, so this method does not call itself.
    if (IsInterstitialAdAvailableForTag(tag)) ShowInterstitialAdForTag(tag, {});
}

void OrbApplicationKestrelAndroidImp::ShowStaticInterstitialAd(std::function<void()> completed) {
    if (completed) completed();
    engine::Log::Info("ShowStaticInterstitialAd");
}

void OrbApplicationKestrelAndroidImp::ShowStaticInterstitialAd() {
    if (IsStaticInterstitialAdAvailable()) ShowStaticInterstitialAd(std::function<void()>{});
}

// The callback has to run even though nothing is shown, since a caller may be waiting for it to go
// on.
void OrbApplicationKestrelAndroidImp::ShowStaticInterstitialAdForTag(const std::string& tag,
                                                                     std::function<void()> completed) {
    if (completed) completed();
    engine::Log::Info("ShowStaticInterstitialAd:" + tag);
}

void OrbApplicationKestrelAndroidImp::ShowStaticInterstitialAdForTag(const std::string& tag) {
    if (IsStaticInterstitialAdAvailableForTag(tag)) ShowStaticInterstitialAdForTag(tag, {});
}

// With fake ads off the answer is false without a draw. AdsDisable is not asked, in contrast to
// the interstitial checks.
bool OrbApplicationKestrelAndroidImp::IsIncentivizedAdAvailableForTag(const std::string&) {
    return fakeAds() && HalfChance();
}

// Reports true at once, so the caller hears of success within this call. The waiting time is
// unused, as there is no device message to wait for.
void OrbApplicationKestrelAndroidImp::ShowIncentivizedAd(std::function<void(bool)> completed, float) {
    if (completed) completed(true);
    engine::Log::Info("ShowIncentivizedAd");
}

void OrbApplicationKestrelAndroidImp::ShowIncentivizedAd(std::function<void(bool)> completed) {
    // The second argument selects the overload above; its value has no effect there.
    ShowIncentivizedAd(std::move(completed), 2.0f);
}

// Drops tag and waiting time and ends in the untagged form, so a change to that form reaches both
// tagged ones as well.
void OrbApplicationKestrelAndroidImp::ShowIncentivizedAdForTag(const std::string&,
                                                               std::function<void(bool)> completed, float) {
    ShowIncentivizedAd(std::move(completed), 2.0f);
}

void OrbApplicationKestrelAndroidImp::ShowIncentivizedAdForTag(const std::string& tag,
                                                               std::function<void(bool)> completed) {
    ShowIncentivizedAdForTag(tag, std::move(completed), 2.0f);
}

// The adjacent literals join into one string, in which #^# separates the image address from the
// text after it.
std::string OrbApplicationKestrelAndroidImp::LoadNativeAdInfo() {
    return "https://ads.invalid/native/"
           "grove.png#^#5f0c2a1e-7b3d-4e8a-9c61-2d4f8b0a6e17";
}

void OrbApplicationKestrelAndroidImp::ClickNativeAd(const std::string& adId) {
    engine::Log::Info("ClickNativeAd:" + adId);
}

// Writes an object as key,value,key,value. An object with the keys a and b gives a, its value, b
// and its value, joined by commas, each value in its ParamText form. An empty object and anything
// that is not an object give empty text.
std::string OrbApplicationKestrelAndroidImp::FlattenParameters(const AnalyticsParams& parameters) {
    std::string text;
    if (!parameters.is_object()) return text;
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        text += it.key() + "," + ParamText(it.value()) + ",";
    // Each pair adds a trailing comma, so the last one is cut off. The test matters because
    // pop_back on an empty string is undefined.
    if (!text.empty()) text.pop_back();
    return text;
}

void OrbApplicationKestrelAndroidImp::AnalyticsCustom(const std::string& eventName,
                                                      const AnalyticsParams& parameters) {
    // The two receivers get different shapes: the bridge gets flattened text, or the word null,
    // and OrbAnalyticsCustom gets the parameters as they came.
    UBridge::Call("AnalyticsCustom",
                  {eventName, parameters.is_null() ? "null" : FlattenParameters(parameters)});
    OrbAnalyticsCustom::AnalyticsCustom(eventName, parameters);
}

void OrbApplicationKestrelAndroidImp::AnalyticsCustom(const std::string& eventName, const std::string& key,
                                                      const AnalyticsParams& value) {
    // Wraps the pair in a one-entry object and uses the overload above, which serves both
    // receivers.
    AnalyticsParams p = AnalyticsParams::object();
    p[key] = value;
    AnalyticsCustom(eventName, p);
}

void OrbApplicationKestrelAndroidImp::AnalyticsCustom(const std::string& eventName) {
    AnalyticsCustom(eventName, AnalyticsParams());
    OrbAnalyticsCustom::AnalyticsCustom(eventName);
}

// The parameter reaches the bridge alone; OrbAnalyticsCustom is given just the event name.
void OrbApplicationKestrelAndroidImp::AnalyticsCustomSingleParam(const std::string& eventName,
                                                                 const AnalyticsParams& parameter) {
    UBridge::Call("AnalyticsCustomSingleParam", {eventName, ParamText(parameter)});
    OrbAnalyticsCustom::AnalyticsCustom(eventName);
}

void OrbApplicationKestrelAndroidImp::TapticImpact(TapticImpactType type) {
    // The default of 1 keeps vibration on until a setting is stored, and only a stored 0 turns it
    // off.
    if (engine::PlayerPrefs::GetInt("is_vibrate_on", 1) == 0) return;
    UBridge::Call("TapticImpact", {std::to_string(static_cast<int>(type))});
}

void OrbApplicationKestrelAndroidImp::Share(const std::string&, const std::string& imagePath) {
    UBridge::Call("Share", {imagePath});
}

void OrbApplicationKestrelAndroidImp::FBShareText(const std::string& text, const std::string& hashTag,
                                                  std::function<void(std::string)> shareCallback) {
    // The image share writes the same slot, so only the latest share's callback is kept.
    mShareCallback = std::move(shareCallback);
    UBridge::Call("FBShareText", {text, hashTag});
}

void OrbApplicationKestrelAndroidImp::FBShareImage(const std::string& hashTag, const std::string& imagePath,
                                                   std::function<void(std::string)> shareCallback) {
    mShareCallback = std::move(shareCallback);
    UBridge::Call("FBShareImage", {hashTag, imagePath});
}

void OrbApplicationKestrelAndroidImp::RegisterLocalNotification() {
    UBridge::Call("RegisterLocalNotification");
}

void OrbApplicationKestrelAndroidImp::AddLocalNotification(const std::string& notifiText, float waitSecond) {
    UBridge::Call("AddLocalNotification", {notifiText, std::to_string(waitSecond)});
}

void OrbApplicationKestrelAndroidImp::ClearAllLocalNotifications() {
    UBridge::Call("ClearAllLocalNotifications");
}

void OrbApplicationKestrelAndroidImp::ReportScoreToLeaderboard(long long score, const std::string& boardId) {
    UBridge::Call("ReportScoreToLeaderboard", {std::to_string(score), boardId});
}

// Asks to show first and reads support afterwards. leaderboardSupported keeps the latest answer,
// as it does in the two achievement methods.
bool OrbApplicationKestrelAndroidImp::ShowLeaderboard() {
    UBridge::Call("ShowLeaderboard");
    return leaderboardSupported = UBridge::CallBool("IsLeaderboardSupported", false);
}

bool OrbApplicationKestrelAndroidImp::ShowAchievements() {
    UBridge::Call("ShowAchievement");
    return leaderboardSupported = UBridge::CallBool("IsLeaderboardSupported", false);
}

bool OrbApplicationKestrelAndroidImp::ReportAchievement(long long score, const std::string& boardId) {
    UBridge::Call("ReportAchievement", {std::to_string(score), boardId});
    return leaderboardSupported = UBridge::CallBool("IsLeaderboardSupported", false);
}

void OrbApplicationKestrelAndroidImp::Login() {
    UBridge::Call("Login");
}
bool OrbApplicationKestrelAndroidImp::IsNeedShowMoreGame() {
    return UBridge::CallBool("IsNeedShowMoreGame", false);
}
void OrbApplicationKestrelAndroidImp::MoreGameClick() {
    UBridge::Call("MoreGameClick");
}
bool OrbApplicationKestrelAndroidImp::IsNeedShowPrivacy() {
    return UBridge::CallBool("IsNeedShowPrivacy", false);
}
bool OrbApplicationKestrelAndroidImp::IsNeedShowFeedBack() {
    return UBridge::CallBool("IsNeedShowFeedBack", false);
}

void OrbApplicationKestrelAndroidImp::ShowPrivacy(PrivacyType type) {
    UBridge::Call("ShowPrivacy", {std::to_string(static_cast<int>(type))});
}

// Turns a channel name into its enum value, ignoring case: Oppo_Mini becomes oppo_mini, matches
// index 6 and is cast from 6. The table must therefore list the names in the order of the Channel
// values. Text that matches no entry gives Channel::unknown.
OrbApplication::Channel OrbApplicationKestrelAndroidImp::ParseChannel(const std::string& text) {
    static const char* names[] = {"ios_appstore", "android_googleplay", "oppo",      "vivo",
                                  "m4399",        "orbhouse",           "oppo_mini", "unknown"};
    std::string lower = text;
    // Taking the character as unsigned char matters, because std::tolower is undefined for
    // negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The bound repeats the table's length, so a new name needs both the entry and a larger bound.
    for (int i = 0; i < 8; ++i)
        if (lower == names[i]) return static_cast<Channel>(i);
    return Channel::unknown;
}

OrbApplication::Channel OrbApplicationKestrelAndroidImp::channel() {
    // The fallback orbhouse matches entry 5 of the table, so it does not end as unknown.
    return ParseChannel(UBridge::CallString("GetChannel", "orbhouse"));
}

std::string OrbApplicationKestrelAndroidImp::udid() {
    return UBridge::CallString("GetUDID", "desktop");
}
int OrbApplicationKestrelAndroidImp::GetSystemVersion() {
    return UBridge::CallInt("GetAndroidSDKVersion", -1);
}

void OrbApplicationKestrelAndroidImp::SendEmail(const std::string& subject, const std::string& recipients,
                                                const std::string& emailBody) {
    UBridge::Call("SendEmail", {subject, recipients, emailBody});
}

void OrbApplicationKestrelAndroidImp::QuitApp() {
    UBridge::Call("QuitApp");
}
void OrbApplicationKestrelAndroidImp::RateByUrl() {
    UBridge::Call("RateByUrl");
}
void OrbApplicationKestrelAndroidImp::RateInGame() {
    engine::Log::Info("未提供内评价");
}

bool OrbApplicationKestrelAndroidImp::CanRateInGame() {
    // The answer is false every time, so a caller that asks first will not get to RateInGame,
    // which only logs.
    engine::Log::Info("未提供内评价");
    return false;
}

}  // namespace grove
