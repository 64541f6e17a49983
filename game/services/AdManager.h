#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "game/base/Singleton.h"
#include "game/services/DesktopAnalytics.h"

namespace grove {

// Rewarded videos on behalf of a feature: asks the facade for a video, shows it, reports the
// outcome as analytics events and tells the caller; keeps an optional cooldown per feature that
// survives restarts. The game shows no interstitials and no banner.
class AdManager : public Singleton<AdManager> {
  public:
    ENGINE_CLONEABLE(AdManager)
    AdManager() = default;

    static constexpr const char* REWARD_VIDEO_COOLDOWN_KEY_PREFIX = "RewardVideoCD_";
    static constexpr const char* kCooldownSetting = "show_rewardVideoCD";
    static constexpr int kDefaultCooldown = 30;
    // Longest cooldown a remote setting may ask for (one day).
    static constexpr int kMaxCooldown = 24 * 60 * 60;

    // Shows the "not ready" tip; set by the interface, which lives above this layer.
    static inline std::function<void(const std::string& key)> tipHook;

    std::string lastFailType;

    // True when a video was started. `completed` then gets true once the reward is earned and
    // false when the viewer gave up; it is never called when this returns false. Callers test
    // IsCD themselves before offering the video.
    bool PlayIncentivized(const std::string& adsKey, std::function<void(bool)> completed,
                          const AnalyticsParams& parameters = AnalyticsParams(), bool isCD = false);
    bool PlayIncentivizedAndTag(const std::string& adsKey, const std::string& tag,
                                std::function<void(bool)> completed,
                                const AnalyticsParams& parameters = AnalyticsParams(), bool isCD = false);

    // Cooldown end = now + the remote "show_rewardVideoCD" seconds, stored as local
    // "yyyy-MM-dd HH:mm:ss" under "RewardVideoCD_" + key.
    static void SetCD(const std::string& key);
    // The stored end; the earliest time point when there is none or it is unreadable. An end
    // further away than one cooldown is logged and pulled back to one cooldown from now.
    static std::chrono::system_clock::time_point GetCDEndTime(const std::string& key);
    static bool IsCD(const std::string& key);
    // Seconds of one cooldown: the remote setting, clamped to 0 .. one day (logged).
    static int CooldownSeconds();

    // No interstitial is shown and nothing is reported.
    void PlayInterstitial(const AnalyticsParams&) {}
    void PlayInterstitialAndTag(const AnalyticsParams&, const std::string&) {}
    // Both hide the banner.
    void ShowBanner();
    void HideBanner();

  private:
    bool Play(const std::string& adsKey, const std::string* tag, std::function<void(bool)> completed,
              const AnalyticsParams& parameters, bool isCD);
    void NotReady(const std::string& adsKey);
};

}  // namespace grove
