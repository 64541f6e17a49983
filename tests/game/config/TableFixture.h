#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Resources.h"
#include "game/config/ConfigManager.h"
#include "game/config/Tables.h"
#include "game/services/OrbUtils.h"

namespace grove::testing {

// Small fixture tables: every table resource starts empty (so a test sees only the rows it
// gives) and the language is English unless a test says otherwise.
class TableFixture : public EngineFixture {
  protected:
    using Row = std::vector<std::string>;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::Clear();
        for (const std::string& name : TableResourceNames())
            engine::Resources::RegisterText(ConfigManager::ResourcePath(name), "");
        OrbUtils::SetLanguage("english");
    }
    void TearDown() override {
        engine::Resources::Clear();
        OrbUtils::SetLanguage("");
        EngineFixture::TearDown();
    }

    // The exported form of `rows`: cells joined by "%^%", rows by "%-%".
    static std::string Export(std::initializer_list<Row> rows) {
        std::string text;
        for (const Row& row : rows) {
            if (!text.empty()) text += "%-%";
            for (size_t i = 0; i < row.size(); ++i) text += (i ? "%^%" : "") + row[i];
        }
        return text;
    }
    static void SetTable(const std::string& name, std::initializer_list<Row> rows) {
        engine::Resources::RegisterText(ConfigManager::ResourcePath(name), Export(rows));
    }
    static void SetAsset(const std::string& name, const std::string& json) {
        engine::Resources::RegisterText("data/" + name, json);
    }
};

}  // namespace grove::testing
