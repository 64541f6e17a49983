/*
 * Carries the platform-independent half of the service facade: start-up, the stored ad and haptics
 * switches, event forwarding, sharing from memory, reminder times and messages from the device
 * side. Messages enter through SendMessage, which picks a callback by name; the ad callbacks bring
 * the reward flag, volume and pause up to date and then raise an event. Analytics run through
 * TarnAnalyticsCustom, which writes a line of its own before calling the edition's
 * AnalyticsCustom. The haptics cache and the current facade are static and are put back by a reset
 * hook.
 */
#include "game/services/OrbApplication.h"

#include <ctime>

#include "engine/audio/AudioListener.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/render/PngFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/audio/Sound2D.h"
#include "game/audio/Sound3D.h"
#include "game/base/GamePause.h"
#include "game/services/RemoteSettings.h"

namespace grove {

using engine::PlayerPrefs;

int OrbApplication::tapticImapct = -1;

// The reset hook is registered once, by the first instance, however many facades follow. It sets
// the haptics cache back to unknown, so the next CanTapticImpact reads the store again.
OrbApplication::OrbApplication() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] {
            tapticImapct = -1;
            sCurrent.Reset();
        });
    }
}

// The facade that wakes last becomes Current. The sound components are added only where they are
// lacking, so an object that already carries them keeps one of each.
void OrbApplication::Awake() {
    sCurrent = this;
    gameObject()->SetName(kObjectName);
    if (!gameObject()->GetComponent<Sound2D>()) gameObject()->AddComponent<Sound2D>();
    if (!gameObject()->GetComponent<Sound3D>()) gameObject()->AddComponent<Sound3D>();
    CanShowBannerRemote = RemoteSettings::GetBool("EnableBanner", false);
    CanAdsByRemote = RemoteSettings::GetBool("CanAdsByRemote", true);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // Set last, when the remote flags have been read and the object is kept across scene loads. If
    // an edition cleared readyOnCreate_, the flag stays as it was and the edition has to set it.
    if (readyOnCreate_) isInitFinish = true;
}

bool OrbApplication::AdsDisable() const {
    return PlayerPrefs::GetInt("[AdsDisable]", 0) != 0;
}

// Saves the store at once instead of leaving the switch to a later save.
void OrbApplication::SetAdsDisable(bool disable) {
    PlayerPrefs::SetInt("[AdsDisable]", disable ? 1 : 0);
    PlayerPrefs::Save();
}

// The switch is stored before the banner goes, so an edition's HideBanner already sees ads as
// disabled.
void OrbApplication::DisableAds() {
    SetAdsDisable(true);
    HideBanner();
}

void OrbApplication::ShowGifAds(int, int, int, float) {}

// One event leaves two traces: the "engine" line written here and whatever the edition's
// AnalyticsCustom does with the same name and parameters.
void OrbApplication::TarnAnalyticsCustom(const std::string& eventName, const AnalyticsParams& parameters) {
    DesktopAnalytics::Write("engine", eventName, parameters);
    AnalyticsCustom(eventName, parameters);
}

void OrbApplication::TarnAnalyticsCustom(const std::string& eventName, const std::string& key,
                                         const AnalyticsParams& value) {
    // Key "result" with the value true becomes {"result":true}, so the edition receives the same
    // shape as from the general form.
    AnalyticsParams p = AnalyticsParams::object();
    p[key] = value;
    TarnAnalyticsCustom(eventName, p);
}

void OrbApplication::TarnAnalyticsCustom(const std::string& eventName) {
    TarnAnalyticsCustom(eventName, AnalyticsParams());
}

// The store is read only while the cache holds -1. A missing key counts as 1, so haptics are on
// until the player turns them off.
bool OrbApplication::CanTapticImpact() {
    if (tapticImapct == -1) tapticImapct = PlayerPrefs::GetInt("is_vibrate_on", 1);
    return tapticImapct == 1;
}

void OrbApplication::ChangeTapticImpact(bool enable) {
    tapticImapct = enable ? 1 : 0;
    PlayerPrefs::SetInt("is_vibrate_on", tapticImapct);
}

// The file name constant starts with a slash, so it is joined to the folder text directly. The
// name is fixed: every share uses the same path, and a caller must not expect an earlier picture
// to remain there.
std::string OrbApplication::WriteSharedImage(SDL_Surface* image) {
    std::string path = engine::DataFolder::Get().string() + kSharedImageFile;
    std::string why;
    if (!engine::WritePng(image, path, &why)) {
        engine::Log::Error("Share: cannot write " + path + ": " + why);
        return "";
    }
    return path;
}

void OrbApplication::Share(const std::string& text, SDL_Surface* image) {
    std::string path = WriteSharedImage(image);
    if (!path.empty()) Share(text, path);
}

// When the picture cannot be written, the error is logged and shareCallback is not called.
void OrbApplication::FBShareImage(const std::string& hashTag, SDL_Surface* image,
                                  std::function<void(std::string)> shareCallback) {
    std::string path = WriteSharedImage(image);
    if (!path.empty()) FBShareImage(hashTag, path, std::move(shareCallback));
}

// Splits at each "|||" and picks one piece at random: "a|||b|||c" gives three pieces with the
// indices 0 to 2. The last piece is added before the loop ends, so even an empty text gives one
// (empty) piece and the list is never empty. Two separators in a row, or one at the end, add an
// empty piece that can be drawn too.
std::string OrbApplication::getRandomString(const std::string& str) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t at = str.find("|||", start);
        pieces.push_back(str.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 3;
    }
    return pieces[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pieces.size())))];
}

// Plans seven reminders: one for about a day from now and six for the following days at 12:15 and
// 18:15. Each draws its text separately, so two of them may carry the same one.
void OrbApplication::AddCommonLocalNotifications(const std::string& morrowMsg, const std::string& day357Msg,
                                                 const std::string& day468Msg) {
    auto now = engine::Clock::Now();
    auto l = engine::Clock::ToLocal(now);
    // The fraction is cut off before the value becomes a float, so the wait is in whole seconds.
    auto secondsUntil = [&](engine::Clock::time_point target) {
        return static_cast<float>(
            static_cast<long long>(std::chrono::duration<double>(target - now).count()));
    };
    // The day may run past the end of the month, for example 30 + 4 = 34; FromLocal has to carry
    // it into the next one.
    auto at = [&](int dayOffset, int hour, int minute) {
        return engine::Clock::FromLocal(l.year, l.month, l.day + dayOffset, hour, minute, 0);
    };
    // Keeps the first reminder out of the night. From 06:00 to 22:59 it comes 24 hours later, at
    // the same time of day. At 03:00 it is set for 22:00 today, 68400 seconds away; at 23:30 for
    // 22:00 tomorrow, 81000 seconds away (without a clock change).
    if (l.hour >= 6 && l.hour <= 22)
        AddLocalNotification(getRandomString(morrowMsg), 86400.0f);
    else if (l.hour < 6)
        AddLocalNotification(getRandomString(morrowMsg), secondsUntil(at(0, 22, 0)));
    else
        AddLocalNotification(getRandomString(morrowMsg), secondsUntil(at(1, 22, 0)));
    // Before 06:00 the night still counts as part of the day before, so each offset shrinks by
    // one. At 02:00 the entry for 2 falls on tomorrow at 12:15, 123300 seconds away; at 08:00 it
    // falls on the day after tomorrow.
    bool late = l.hour > 5;
    for (int d : {2, 4, 6})
        AddLocalNotification(getRandomString(day357Msg), secondsUntil(at(late ? d : d - 1, 12, 15)));
    for (int d : {3, 5, 7})
        AddLocalNotification(getRandomString(day468Msg), secondsUntil(at(late ? d : d - 1, 18, 15)));
}

// Social services are not supported on this edition: nothing is signed in.
void OrbApplication::ReportScoreToLeaderboard(long long, const std::string&) {}
bool OrbApplication::ShowLeaderboard() {
    return false;
}
bool OrbApplication::ShowAchievements() {
    return false;
}
bool OrbApplication::ReportAchievement(long long, const std::string&) {
    return false;
}
void OrbApplication::Login() {
    engine::Log::Info("Social login requested (no social service on this edition)");
}

void OrbApplication::OnMiniMoreGameClick(const std::string& url) {
    engine::Log::Info("OnMiniMoreGameClick:" + url);
}

// The base has no remote source, so every key yields the caller's default.
std::string OrbApplication::GetRemoteValueString(const std::string&, const std::string& defaultValue) {
    return defaultValue;
}

void OrbApplication::callback_bannerWasClicked(const std::string& tag) {
    engine::Log::Info("NAV-callback_bannerWasClicked" + tag);
    onBannerWasClicked.Invoke();
}

void OrbApplication::callback_didCompleteAdWithTag(const std::string& tag) {
    engine::Log::Info("NAV-callback_didCompleteAdWithTag" + tag);
    // Set before the event is raised, so listeners already read the new outcome.
    HasGettedADRewards = true;
    onDidCompleteAdRewards.Invoke();
}

void OrbApplication::callback_didFailToCompleteAdWithTag(const std::string& tag) {
    engine::Log::Info("NAV-callback_didFailToCompleteAdWithTag" + tag);
    HasGettedADRewards = false;
    onDidCompleteAdRewardsFailed.Invoke();
}

void OrbApplication::callback_didShowAdWithTag(const std::string& tag) {
    engine::Log::Info("NAV-callback_didShowAdWithTag" + tag);
    // Clears the outcome of an earlier ad, so a true value later on belongs to this one.
    HasGettedADRewards = false;
    engine::AudioListener::SetVolume(0);
    // Read before the ad's own pause is added; afterwards it would no longer be the scale the ad
    // interrupted.
    saveTimeScale = engine::Time::timeScale();
    // The pause set remembers the scale to return to, so an overlapping focus
    // change cannot leave the game frozen.
    GamePause::Add(PauseReason::Ad);
    onDidShowAd.Invoke();
}

// Undoes callback_didShowAdWithTag before listeners run. The volume goes to 1 whatever it was
// before the ad, and only the ad's reason leaves the pause set.
void OrbApplication::callback_didHideAdWithTag(const std::string& tag) {
    engine::Log::Info("NAV-callback_didHideAdWithTag" + tag);
    engine::AudioListener::SetVolume(1);
    GamePause::Remove(PauseReason::Ad);
    onDidHideAd.Invoke();
}

void OrbApplication::callback_didClickAdWithTag(const std::string& tag) {
    engine::Log::Info("NAV-callback_didClickAdWithTag" + tag);
    onADWasClicked.Invoke();
}

void OrbApplication::callback_completeFacebookLogin(const std::string& userId) {
    engine::Log::Info("NAV-callback_completeFacebookLogin");
    onFacebookLogin.Invoke(true, userId);
}

void OrbApplication::callback_failedFacebookLogin() {
    engine::Log::Info("NAV-callback_failedFacebookLogin");
    onFacebookLogin.Invoke(false, "");
}

void OrbApplication::callback_didInstallShortcut() {
    onInstallShortcutSuccess.Invoke();
}

void OrbApplication::callback_fbShareResult(const std::string& result) {
    engine::Log::Info("callback_fbShare_Result :" + result);
    // The callback stays stored after the call, so a further result reaches it again unless it has
    // been replaced.
    if (mShareCallback) mShareCallback(result);
}

// Reports the answer once per preference store: the key written at the end blocks later calls. A
// text other than "1" or "0" is dropped before that and does not use up the one report.
void OrbApplication::callback_registerNotificationResult(const std::string& result) {
    if (PlayerPrefs::HasKey("regRealNotifyResult")) return;
    if (result != "1" && result != "0") return;
    TarnAnalyticsCustom("regRealNotifyResult", "result", result == "1");
    PlayerPrefs::SetInt("regRealNotifyResult", result == "1" ? 1 : 0);
}

void OrbApplication::callback_registerNotification_launch() {
    TarnAnalyticsCustom("regNotifyLanuch");
}

// A new callback has to be entered here to be reachable by name: in the table if it takes the
// argument, in the chain below if it takes none.
bool OrbApplication::SendMessage(const std::string& name, const std::string& argument) {
    using Handler = void (OrbApplication::*)(const std::string&);
    static const std::pair<const char*, Handler> handlers[] = {
        {"callback_bannerWasClicked", &OrbApplication::callback_bannerWasClicked},
        {"callback_didCompleteAdWithTag", &OrbApplication::callback_didCompleteAdWithTag},
        {"callback_didFailToCompleteAdWithTag", &OrbApplication::callback_didFailToCompleteAdWithTag},
        {"callback_didShowAdWithTag", &OrbApplication::callback_didShowAdWithTag},
        {"callback_didHideAdWithTag", &OrbApplication::callback_didHideAdWithTag},
        {"callback_didClickAdWithTag", &OrbApplication::callback_didClickAdWithTag},
        {"callback_completeFacebookLogin", &OrbApplication::callback_completeFacebookLogin},
        {"callback_fbShareResult", &OrbApplication::callback_fbShareResult},
        {"callback_registerNotificationResult", &OrbApplication::callback_registerNotificationResult},
    };
    for (auto& [n, h] : handlers) {
        if (name == n) {
            (this->*h)(argument);
            return true;
        }
    }
    // These three take no argument, so the one passed in is dropped.
    if (name == "callback_failedFacebookLogin")
        callback_failedFacebookLogin();
    else if (name == "callback_didInstallShortcut")
        callback_didInstallShortcut();
    else if (name == "callback_registerNotification_launch")
        callback_registerNotification_launch();
    else
        return false;
    return true;
}

}  // namespace grove
