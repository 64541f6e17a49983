/*
 * Keeps typed values by key in a single JSON object held in memory. Setters store a value under
 * its JSON kind, and getters hand it back only when the kind matches. ToJson and Serialize turn
 * the whole document into text and back; nothing here writes to disk, so saving is up to the
 * caller.
 */
#include "game/services/OrbPlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace grove {

// The reset hook is registered once, on first use, and empties the document whenever the engine
// resets its statics.
nlohmann::json& OrbPlayerPrefs::Doc() {
    static nlohmann::json doc = nlohmann::json::object();
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { doc = nlohmann::json::object(); });
    }
    return doc;
}

int OrbPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto it = Doc().find(key);
    return it != Doc().end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

// An integer is no float here: after SetInt("a", 3), GetFloat("a", 1) returns 1.
float OrbPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto it = Doc().find(key);
    return it != Doc().end() && it->is_number_float() ? it->get<float>() : defaultValue;
}

std::string OrbPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = Doc().find(key);
    return it != Doc().end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void OrbPlayerPrefs::SetInt(const std::string& key, int value) {
    Doc()[key] = value;
}

void OrbPlayerPrefs::SetFloat(const std::string& key, float value) {
    Doc()[key] = static_cast<double>(value);
}

void OrbPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Doc()[key] = value;
}

bool OrbPlayerPrefs::HasKey(const std::string& key) {
    return Doc().contains(key);
}

void OrbPlayerPrefs::Clear() {
    Doc() = nlohmann::json::object();
}

std::string OrbPlayerPrefs::ToJson() {
    return Doc().dump();
}

// With exceptions switched off, malformed text parses to a discarded value, which is no object and
// so ends in the warning branch below.
void OrbPlayerPrefs::Serialize(const std::string& json) {
    Serialize(nlohmann::json::parse(json, nullptr, false));
}

void OrbPlayerPrefs::Serialize(const nlohmann::json& document) {
    if (!document.is_object()) {
        engine::Log::Warning("OrbPlayerPrefs: the document is no JSON object; starting empty");
        Doc() = nlohmann::json::object();
        return;
    }
    Doc() = document;
}

}  // namespace grove
