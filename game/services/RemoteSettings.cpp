#include "game/services/RemoteSettings.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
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

// The settings of remote.json; an empty object when it is missing. Any failure to read it (a
// folder in its place, a read error, text that is no JSON object) means the defaults, with a warning.
nlohmann::json Read() {
    if (!engine::DataFolder::IsSet()) return nlohmann::json::object();
    std::filesystem::path path = engine::DataFolder::File("remote.json");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nlohmann::json::object();
    auto useDefaults = [&](const std::string& why) {
        engine::Log::Warning("Remote settings: " + path.string() + " " + why + "; using defaults");
        return nlohmann::json::object();
    };
    if (!std::filesystem::is_regular_file(path, ec)) return useDefaults("is not a file");
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) return useDefaults("cannot be opened");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return useDefaults("cannot be read");
        nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (!parsed.is_object()) return useDefaults("is not a JSON object");
        return parsed;
    } catch (const std::exception& e) {
        return useDefaults(std::string("cannot be read (") + e.what() + ")");
    }
}

const nlohmann::json& Doc() {
    auto& doc = Cache();
    if (!doc) doc = Read();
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
    // An int that fits; unsigned above INT64_MAX would read as negative through get<long long>.
    auto* v = Typed(
        Doc(), key,
        [](const nlohmann::json& j) {
            if (!j.is_number_integer()) return false;
            if (j.is_number_unsigned())
                return j.get<unsigned long long>() <=
                       static_cast<unsigned long long>(std::numeric_limits<int>::max());
            long long value = j.get<long long>();
            return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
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
