/*
 * Loads authored JSON assets and logs problems with them. Load yields an object or nothing, so
 * callers can go straight to Read and ReadList, which report bad members through ReportBadMember.
 */
#include "game/config/DataAsset.h"

#include "engine/scene/Resources.h"

namespace grove::DataAsset {

std::string ResourcePath(std::string_view name) {
    return "data/" + std::string(name);
}

std::optional<nlohmann::json> Load(std::string_view name) {
    auto text = engine::Resources::LoadText(ResourcePath(name));
    if (!text) {
        engine::Log::Error("Data asset \"" + ResourcePath(name) +
                           "\" is missing; its initial values are used");
        return std::nullopt;
    }
    // The false argument turns parse exceptions off; malformed text gives a discarded value, which
    // the next check catches.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    // A valid document such as [1, 2] is refused as well, because members are looked up by name.
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("Data asset \"" + ResourcePath(name) +
                           "\" is not a JSON object; its initial values are used");
        return std::nullopt;
    }
    return json;
}

void ReportBadMember(std::string_view owner, std::string_view member, std::string_view why) {
    engine::Log::Error(std::string(owner) + "." + std::string(member) + " " + std::string(why));
}

}  // namespace grove::DataAsset
