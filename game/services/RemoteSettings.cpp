#include "game/services/RemoteSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/DataFolder.h"

namespace grove {
namespace {

std::optional<nlohmann::json>& Cache() {
    static std::optional<nlohmann::json> doc;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { doc.reset(); });
    }
    return doc;
}

const nlohmann::json& Doc() {
    auto& doc = Cache();
    if (!doc) {
        doc = nlohmann::json::object();
        std::string path =
            engine::DataFolder::IsSet() ? engine::DataFolder::File("remote.json").string() : "";
        std::ifstream in(path);
        if (in) {
            nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
            if (parsed.is_object())
                doc = std::move(parsed);
            else
                engine::Log::Warning("Remote settings: " + path + " is not a JSON object; using defaults");
        }
    }
    return *doc;
}

}  // namespace

void RemoteSettings::Reload() {
    Cache().reset();
}

bool RemoteSettings::GetBool(const std::string& key, bool defaultValue) {
    auto it = Doc().find(key);
    return it != Doc().end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

int RemoteSettings::GetInt(const std::string& key, int defaultValue) {
    auto it = Doc().find(key);
    return it != Doc().end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

std::string RemoteSettings::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = Doc().find(key);
    return it != Doc().end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

}  // namespace grove
