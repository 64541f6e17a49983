/*
 * Checks that a language chosen in the game changes open texts at once, is stored for the next
 * start, and yields to a language given on the command line. Both string tables hold the same key,
 * so the text shown reveals which table was used.
 */
#include <gtest/gtest.h>

#include "../config/TableFixture.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/StringTemplate.h"

namespace grove {
namespace {

class OrbUtilsLanguageTest : public testing::TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        engine::DataFolder::Set(dataDir);
        engine::PlayerPrefs::Open(dataDir);
        SetTable("StringTemplate", {{"@Setting_Title", "Settings"}});
        SetTable("StringTemplate_Chinese", {{"@Setting_Title", "设置"}});
        // An empty language falls back to the stored choice, so the prefs have to be open by now.
        OrbUtils::SetLanguage("");
        ConfigManager::Reset();
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        TableFixture::TearDown();
    }
};

TEST_F(OrbUtilsLanguageTest, AChosenLanguageAppliesAtOnceAndIsKeptForTheNextStart) {
    // The object carries the table key as its name; the text component holds only the English
    // wording.
    engine::GameObject* title = engine::GameObject::CreateWith<engine::RectTransform>("@Setting_Title");
    auto* text = title->AddComponent<engine::Text>("Settings");
    int told = 0;
    OrbUtils::onLanguageChanged().Add([&] { ++told; });

    OrbUtils::ChooseLanguage("Chinese");
    EXPECT_EQ(OrbUtils::GetLanguage(), "chinese");
    EXPECT_EQ(text->text, "设置") << "open texts are localised again";
    EXPECT_EQ(StringTemplate::Tem("@Setting_Title")->text, "设置");
    EXPECT_EQ(told, 1);

    // The next start has no --language: the choice holds.
    OrbUtils::SetLanguage("");
    EXPECT_EQ(OrbUtils::GetLanguage(), "chinese");
    EXPECT_EQ(engine::PlayerPrefs::GetString(OrbUtils::kLanguageKey), "chinese");
    // A command-line language wins for its run.
    OrbUtils::SetLanguage("english");
    EXPECT_EQ(OrbUtils::GetLanguage(), "english");

    // An unknown language changes nothing: the current one stays, listeners are not told again,
    // and a warning names it.
    OrbUtils::ChooseLanguage("klingon");
    EXPECT_EQ(OrbUtils::GetLanguage(), "english");
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "klingon"));
}

}  // namespace
}  // namespace grove
