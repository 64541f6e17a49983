#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace grove {

// Hands every table its exported text, once, when the first record of any table is asked for.
// Tables are text resources "tables/<ClassName>" (assets/tables/<ClassName>.txt); the text table
// comes from "StringTemplate_Chinese" when the language given to SetLanguage is "chinese", else
// from "StringTemplate".
class ConfigManager {
  public:
    // The language that the next Initialize chooses the text table by.
    static void SetLanguage(std::string language);
    static void Initialize();
    // The whole text of the table resource `name`; empty (and logged) when it is missing.
    static std::string GetConfigText(const std::string& name);
    // Hands out the texts afresh with the language of now; every table re-parses on its next use.
    static void Reset();

    static bool IsInitialized() { return sInitialized; }
    // The tables that hold no record (missing, empty or unreadable): the game cannot run on them.
    // Parses every table.
    static std::vector<std::string> EmptyTables();
    static std::string ResourcePath(std::string_view name) { return "tables/" + std::string(name); }

    // Optional mapping of the language before the text table is chosen.
    static inline std::function<std::string(const std::string&)> onLanguageConvert;

  private:
    static void RegisterReset();
    static inline bool sInitialized = false;
    static inline std::string sLanguage;
};

}  // namespace grove
