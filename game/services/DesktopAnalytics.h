#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace grove {

// Analytics event parameters: keys in the order they were added; null means none.
using AnalyticsParams = nlohmann::ordered_json;
// A parameter as the device bridges pass it on: a text as it is, anything else as JSON.
inline std::string ParamText(const AnalyticsParams& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// The desktop stand-in for the device's analytics services: each event becomes one JSON line in
// analytics.jsonl in the data folder, tagged with the service that would have received it.
class DesktopAnalytics {
  public:
    static void Write(const std::string& service, const std::string& eventName,
                      const AnalyticsParams& parameters);
    // Where the lines go (the data folder's analytics.jsonl unless set).
    static void SetFile(const std::string& path);
    static std::string file();
};

}  // namespace grove
