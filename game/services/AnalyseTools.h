#pragma once
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/services/DesktopAnalytics.h"

namespace grove {

// Names analytics events, keeps once-only events to one per installation, and hands every event
// to the service facade.
class AnalyseTools {
  public:
    // The name is `prefix`, or `prefix` + "-" + `events` when `events` is not empty. A once-only
    // event is marked as sent in the preference store (under its name) before it is handed on.
    static void Send(std::string_view prefix, std::string_view events, const AnalyticsParams& parameters,
                     bool isOnce = false);
    // A template so that a text second argument never converts to parameters.
    template <class P>
    requires std::same_as<std::remove_cvref_t<P>, AnalyticsParams>
    static void Send(std::string_view prefix, const P& parameters, bool isOnce = false) {
        Send(prefix, std::string_view(), parameters, isOnce);
    }
    static void Send(std::string_view prefix, std::string_view events, bool isOnce = true);
    static void AnalyticsCustom(const std::string& eventName, const AnalyticsParams& parameters);

    static std::string EventName(std::string_view prefix, std::string_view events);
};

}  // namespace grove
