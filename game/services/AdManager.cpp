/*
 * Shows rewarded ads through the current application object, reports their outcome to analytics
 * and keeps a stored cooldown end for each ad key. Both public play calls meet in Play, which
 * either hands the ad over with a completion callback or reports that none was ready. A finished
 * ad can start the cooldown, which IsCD later reads back. Play does not look at the cooldown
 * itself, so callers must ask IsCD first.
 */
#include "game/services/AdManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/AnalyseTools.h"
#include "game/services/OrbApplication.h"
#include "game/services/RemoteSettings.h"

namespace grove {

bool AdManager::PlayIncentivized(const std::string& adsKey, std::function<void(bool)> completed,
                                 const AnalyticsParams& parameters, bool isCD) {
    return Play(adsKey, nullptr, std::move(completed), parameters, isCD);
}

bool AdManager::PlayIncentivizedAndTag(const std::string& adsKey, const std::string& tag,
                                       std::function<void(bool)> completed, const AnalyticsParams& parameters,
                                       bool isCD) {
    return Play(adsKey, &tag, std::move(completed), parameters, isCD);
}

bool AdManager::Play(const std::string& adsKey, const std::string* tag, std::function<void(bool)> completed,
                     const AnalyticsParams& parameters, bool isCD) {
    OrbApplication* facade = OrbApplication::Current();
    bool ready =
        facade && (tag ? facade->IsIncentivizedAdAvailableForTag(*tag) : facade->IsIncentivizedAdAvailable());
    // A missing application object also counts as not ready, so facade is not null below. On this
    // path completed is never called; the false return is the only answer.
    if (!ready) {
        NotReady(adsKey);
        return false;
    }
    // Holds its own copies, so it does not depend on the caller's arguments still existing when
    // the ad ends.
    auto onDone = [adsKey, parameters, isCD, completed = std::move(completed)](bool b) {
        if (b) {
            // The cooldown is stored before completed runs, so a callback that asks IsCD already
            // sees it.
            if (isCD) SetCD(adsKey);
            AnalyticsParams p = parameters.is_object() ? parameters : AnalyticsParams::object();
            p["adsKey"] = adsKey;
            p["action"] = "finish";
            AnalyseTools::AnalyticsCustom("rewardedVideo", p);
        } else {
            AnalyseTools::AnalyticsCustom("rewardedVideoFail", {{"action", "fail"}, {"reason", "cancel"}});
        }
        if (completed) completed(b);
    };
    if (tag)
        facade->ShowIncentivizedAdForTag(*tag, onDone);
    else
        facade->ShowIncentivizedAd(onDone);
    return true;
}

void AdManager::NotReady(const std::string& adsKey) {
    if (tipHook) tipHook("@adsunload");
    // The tip is shown on each failure, but analytics skips a key equal to the last one reported:
    // failures for A, A, B, A send A, B, A.
    if (adsKey == lastFailType) return;
    lastFailType = adsKey;
    OrbApplication* facade = OrbApplication::Current();
    std::string network = facade ? facade->InternetReachability() : "NotReachable";
    AnalyseTools::AnalyticsCustom("rewardedVideoFail",
                                  {{"action", "fail"}, {"reason", "notready"}, {"network", network}});
}

int AdManager::CooldownSeconds() {
    int seconds = RemoteSettings::GetInt(kCooldownSetting, kDefaultCooldown);
    if (seconds < 0 || seconds > kMaxCooldown) {
        int clamped = seconds < 0 ? 0 : kMaxCooldown;
        engine::Log::Warning(std::string("Remote setting ") + kCooldownSetting + " = " +
                             std::to_string(seconds) + " is out of range; using " + std::to_string(clamped));
        return clamped;
    }
    return seconds;
}

void AdManager::SetCD(const std::string& key) {
    auto end = engine::Clock::Now() + std::chrono::seconds(CooldownSeconds());
    engine::PlayerPrefs::SetString(REWARD_VIDEO_COOLDOWN_KEY_PREFIX + key, engine::Clock::Format(end));
}

std::chrono::system_clock::time_point AdManager::GetCDEndTime(const std::string& key) {
    std::string storeKey = REWARD_VIDEO_COOLDOWN_KEY_PREFIX + key;
    // The earliest possible time stands for "no cooldown", since the current time is never before
    // it in IsCD.
    if (!engine::PlayerPrefs::HasKey(storeKey)) return std::chrono::system_clock::time_point::min();
    std::string text = engine::PlayerPrefs::GetString(storeKey);
    std::chrono::system_clock::time_point end;
    if (!engine::Clock::Parse(text, end)) {
        engine::PlayerPrefs::ReportUnreadable(storeKey, "\"" + text + "\" is no date; no cooldown");
        // Removed so that the next call finds no key instead of reporting the same text again.
        engine::PlayerPrefs::DeleteKey(storeKey);
        return std::chrono::system_clock::time_point::min();
    }
    auto latest = engine::Clock::Now() + std::chrono::seconds(CooldownSeconds());
    // An end can lie too far ahead when the clock was set back or the setting was lowered: with a
    // 60 second cooldown, an end 300 seconds away is pulled in to 60.
    if (end > latest + std::chrono::seconds(1)) {
        engine::Log::Warning(storeKey + " ends at " + text + ", beyond one cooldown from now; clamped");
        // The limit must be stored, because it is worked out from the current time; otherwise each
        // call would move the end forward again.
        engine::PlayerPrefs::SetString(storeKey, engine::Clock::Format(latest));
        end = latest;
    }
    return end;
}

bool AdManager::IsCD(const std::string& key) {
    return engine::Clock::Now() < GetCDEndTime(key);
}

void AdManager::ShowBanner() {
    if (OrbApplication* facade = OrbApplication::Current()) facade->HideBanner();
}

void AdManager::HideBanner() {
    if (OrbApplication* facade = OrbApplication::Current()) facade->HideBanner();
}

}  // namespace grove
