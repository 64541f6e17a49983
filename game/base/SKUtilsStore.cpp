/*
 * Reads the local wall clock and does the JSON parsing, dumping and reporting that the load and
 * save templates of the header rely on.
 */
#include "game/base/SKUtilsStore.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace grove::SKUtils {

double CurrentTime() {
    return engine::Clock::LocalEpochSeconds(engine::Clock::Now());
}
// 129600 s gives 1.5; as the seconds are local, the whole part steps at local midnight.
double CurrentTimeInDays() {
    return CurrentTime() / 86400.0;
}
double CurrentTimeInMills() {
    return CurrentTime() * 1000.0;
}

namespace detail {

void ReportUnreadable(std::string_view key, std::string_view why) {
    engine::PlayerPrefs::ReportUnreadable(key, why);
}

void ReportTrimmed(std::string_view key, size_t total, size_t kept) {
    engine::PlayerPrefs::KeepOriginal();
    engine::Log::Warning("Saved game: \"" + std::string(key) + "\" holds " + std::to_string(total) +
                         " entries, more than the " + std::to_string(kept) + " the game can hold; " +
                         std::to_string(total - kept) + " are dropped");
}

std::optional<nlohmann::json> ParseStored(std::string_view key, const std::string& text) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    // With exceptions off, bad text comes back as a discarded value; the text null is valid and
    // returns a JSON null.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        // The text itself goes to the log, so a broken value can still be looked at.
        constexpr size_t kShown = 200;
        std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
        ReportUnreadable(key, "bad JSON: " + shown);
        return std::nullopt;
    }
    return j;
}

std::string Dump(const nlohmann::json& j) {
    // Compact output, which ListSaver needs to match JsonSave text for text; invalid UTF-8 is
    // replaced instead of throwing.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace detail
}  // namespace grove::SKUtils
