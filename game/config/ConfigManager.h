#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace grove {

// Hands every table its exported text, once, when the first record of any table is asked for.
// Tables are text resources "tables/<ClassName>" (assets/tables/<ClassName>.txt); the text table
// comes from "StringTemplate_Chinese" when the language is "chinese", else from "StringTemplate".
class ConfigManager {
  public:
    static void Initialize();
    // The whole text of the table resource `name`; empty (and logged) when it is missing.
    static std::string GetConfigText(const std::string& name);
    // Hands out the texts afresh; every table re-parses on its next use (after a language change).
    static void Reset();

    // The language: "chinese" for Chinese and Chinese Simplified, otherwise the lower-case language
    // name. Read by the next Initialize or Reset; unset, it follows the environment's locale.
    static void SetLanguage(std::string language);
    static std::string Language();
    // "zh_CN.UTF-8" -> "chinese", "zh_TW" -> "chinesetraditional", "de_DE" -> "german", "C" -> "english".
    static std::string LanguageFromLocale(std::string_view locale);

    static bool IsInitialized() { return sInitialized; }
    static std::string ResourcePath(std::string_view name) { return "tables/" + std::string(name); }

    // Optional mapping of the language before the text table is chosen.
    static inline std::function<std::string(const std::string&)> onLanguageConvert;

  private:
    static void RegisterReset();
    static inline bool sInitialized = false;
    static inline std::string sLanguage;
};

}  // namespace grove
