#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace grove {

// One in-memory key/value document (a JSON object, empty on first use). A member of another
// kind than asked reads as the default.
class OrbPlayerPrefs {
  public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void Clear();
    static std::string ToJson();
    // Replaces the document; text that is no JSON object leaves it empty (logged).
    static void Serialize(const std::string& json);
    static void Serialize(const char* json) { Serialize(std::string(json)); }
    static void Serialize(const nlohmann::json& document);

  private:
    static nlohmann::json& Doc();
};

}  // namespace grove
