/*
 * Writes analytics events as "design" lines through DesktopAnalytics and passes level
 * notifications on to PublisherSdk. Each level hook reads its level through LevelNumber first;
 * when that yields nothing, the warning has been logged and the hook ends without calling the SDK.
 */
#include "game/services/OrbAnalyticsCustom.h"

#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/services/PublisherSdk.h"

namespace grove {
namespace {

// The level as a whole number, read from its text form (a number or a text holding one).
std::optional<long long> LevelNumber(const AnalyticsParams& level, const char* hook) {
    // A string is taken without its JSON quotes, so the number 12 and the text "12" both give 12
    // to parse; dump would keep the quotes.
    std::string text = level.is_string() ? level.get<std::string>() : level.dump();
    int64_t value = 0;
    if (GamePlayerPrefs::TryParseLong(text, value)) return value;
    engine::Log::Warning(std::string("OrbAnalyticsCustom.") + hook + ": the level \"" + text +
                         "\" is no number");
    return std::nullopt;
}

}  // namespace

void OrbAnalyticsCustom::AnalyticsCustom(const std::string& eventName, const AnalyticsParams& parameters) {
    DesktopAnalytics::Write("design", eventName, parameters);
}

void OrbAnalyticsCustom::AnalyticsCustom(const std::string& eventName) {
    DesktopAnalytics::Write("design", eventName, AnalyticsParams());
}

void OrbAnalyticsCustom::LevelStarted(const AnalyticsParams& level, const AnalyticsParams&) {
    auto n = LevelNumber(level, "LevelStarted");
    if (!n) return;
    // This notification takes an int, and the cast would change a level such as 3000000000. The
    // other hooks pass the long long on as it is.
    if (*n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
        engine::Log::Warning("OrbAnalyticsCustom.LevelStarted: the level " + std::to_string(*n) +
                             " is out of range");
        return;
    }
    PublisherSdk::LevelStarted(static_cast<int>(*n));
}

void OrbAnalyticsCustom::LevelComplete(const AnalyticsParams& level, const AnalyticsParams&) {
    if (auto n = LevelNumber(level, "LevelComplete")) PublisherSdk::LevelCompleted(*n);
}

void OrbAnalyticsCustom::LevelFinish(const AnalyticsParams& level, const AnalyticsParams& score) {
    // A level that is no number is therefore logged under the name LevelComplete.
    LevelComplete(level, score);
}

void OrbAnalyticsCustom::LevelFailed(const AnalyticsParams& level, const AnalyticsParams&) {
    if (auto n = LevelNumber(level, "LevelFailed")) PublisherSdk::LevelFailed(*n);
}

}  // namespace grove
