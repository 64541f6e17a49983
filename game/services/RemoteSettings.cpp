#include "game/services/RemoteSettings.h"

#include <climits>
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

namespace {
// The value of `key` when it has the kind `is`; a value of another kind is logged.
template <class Is>
const nlohmann::json* Typed(const nlohmann::json& doc, const std::string& key, Is is, const char* kind) {
    auto it = doc.find(key);
    if (it == doc.end()) return nullptr;
    if (is(*it)) return &*it;
    engine::Log::Warning("Remote setting " + key + " = " + it->dump() + " is no " + kind +
                         "; using the default");
    return nullptr;
}
}  // namespace

bool RemoteSettings::GetBool(const std::string& key, bool defaultValue) {
    auto* v = Typed(
        Doc(), key, [](const nlohmann::json& j) { return j.is_boolean(); }, "bool");
    return v ? v->get<bool>() : defaultValue;
}

int RemoteSettings::GetInt(const std::string& key, int defaultValue) {
    auto* v = Typed(
        Doc(), key,
        [](const nlohmann::json& j) {
            return j.is_number_integer() && j.get<long long>() >= INT_MIN && j.get<long long>() <= INT_MAX;
        },
        "int");
    return v ? v->get<int>() : defaultValue;
}

std::string RemoteSettings::GetString(const std::string& key, const std::string& defaultValue) {
    auto* v = Typed(
        Doc(), key, [](const nlohmann::json& j) { return j.is_string(); }, "text");
    return v ? v->get<std::string>() : defaultValue;
}

}  // namespace grove
