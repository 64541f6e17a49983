#pragma once
#include <string>

#include "game/services/DesktopAnalytics.h"

namespace grove {

// The typed analytics hooks of the device side: design events for every analytics event, and
// the level notifications of the publisher SDK.
class OrbAnalyticsCustom {
  public:
    // A design event carrying the parameters as custom fields (a plain one when they are null).
    static void AnalyticsCustom(const std::string& eventName, const AnalyticsParams& parameters);
    static void AnalyticsCustom(const std::string& eventName);

    // `level` is read as a whole number from its text form; `score` is not used. A level that
    // is no number is logged and not reported.
    static void LevelStarted(const AnalyticsParams& level, const AnalyticsParams& score);
    static void LevelComplete(const AnalyticsParams& level, const AnalyticsParams& score);
    static void LevelFinish(const AnalyticsParams& level, const AnalyticsParams& score);
    static void LevelFailed(const AnalyticsParams& level, const AnalyticsParams& score);
};

}  // namespace grove
