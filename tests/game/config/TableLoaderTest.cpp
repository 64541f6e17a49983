/*
 * Checks how exported table text becomes typed records, and what is logged when it is faulty. A
 * test registers a few rows, and the first Dic, Lis or Tem call parses that whole table, following
 * references into other tables as needed. Rows and language therefore have to be in place before
 * the first access, and later changes show only after ConfigManager::Reset. Faulty rows and
 * unknown references do not stop a load, so the tests look at both the records that remain and the
 * lines in the log.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "game/config/BranchTemplate.h"
#include "game/config/EquipTemplate.h"
#include "game/config/FinishedTemplate.h"
#include "game/config/MessageTemplate.h"
#include "game/config/PlayerLevelTemplate.h"
#include "game/config/RarityEffectTemplate.h"
#include "game/config/SoundTemplate.h"
#include "game/config/StringTemplate.h"
#include "game/config/TreeTemplate.h"

namespace grove {
namespace {

using testing::TableFixture;

class TableLoaderTest : public TableFixture {
  protected:
    // Two materials together with the texts their name cells refer to. Without the text rows, each
    // material would log a missing reference and upset the error counts.
    static void SetMaterials() {
        SetTable("StringTemplate", {{"@oak", "Oak Twig"}, {"@birch", "Birch Bark"}});
        SetTable("BranchTemplate", {{"b0", "branch0", "icon_b0", "@oak", "100", "2"},
                                    {"b1", "branch1", "icon_b1", "@birch", "200", "3"}});
    }
    // Counts errors only. Tests compare the total with the lines they expect, so that an
    // additional, unexpected error fails them too.
    int ErrorCount() const {
        int n = 0;
        for (const auto& e : log.entries()) n += e.level == engine::LogLevel::Error;
        return n;
    }
};

TEST_F(TableLoaderTest, RowsBecomeRecordsInFileOrder) {
    SetTable("StringTemplate", {{"a", "1"}, {"b", "2"}});
    auto rows = StringTemplate::Lis();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->key, "a");
    EXPECT_EQ(rows[0]->text, "1");
    EXPECT_EQ(rows[1]->key, "b");
    EXPECT_EQ(StringTemplate::Tem("b")->text, "2");
    EXPECT_EQ(StringTemplate::Tem("c"), nullptr);
    // Dic hands out the same container on each call, so a reference to it can be used without
    // parsing or copying again.
    EXPECT_EQ(&StringTemplate::Dic(), &StringTemplate::Dic());
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(TableLoaderTest, MalformedRowsAndRepeatedKeysAreReportedAndSkipped) {
    // The first row with a key wins, so "b0" keeps branch0. Row numbers in the messages start at 1
    // and count skipped rows too: the repeated key is row 3 although row 2 was dropped.
    SetTable("BranchTemplate", {{"b0", "branch0", "i", "", "1", "2"},
                                {"short", "branch1"},
                                {"b0", "branch2", "i", "", "1", "2"},
                                {"b3", "branch3", "i", "", "1", "2"}});
    auto rows = BranchTemplate::Lis();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->branchType, BranchType::branch0);
    EXPECT_EQ(rows[1]->key, "b3");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "BranchTemplate: row 2 has 2 cells where 6 are needed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BranchTemplate: row 3 repeats the key \"b0\""));
}

TEST_F(TableLoaderTest, AnEmptyTrailingRowIsMalformed) {
    // A separator after the last row leaves an empty piece behind it. That piece counts as a row
    // with one empty cell, which is why the message speaks of 1 cell.
    engine::Resources::RegisterText(ConfigManager::ResourcePath("StringTemplate"), "a%^%1%-%");
    EXPECT_EQ(StringTemplate::Lis().size(), 1u);
    EXPECT_TRUE(log.Contains("StringTemplate: row 2 has 1 cells where 2 are needed"));
}

TEST_F(TableLoaderTest, ReferencesResolveLazilyAcrossTables) {
    SetMaterials();
    SetTable("TreeTemplate", {{"oak", "tree_round", "Tree_oak", "b0", "b1", "1", "0|||5"}});
    auto oak = TreeTemplate::Tem("oak");  // parses the tree, material and text tables in turn
    ASSERT_NE(oak, nullptr);
    ASSERT_NE(oak->defaultBranch, nullptr);
    EXPECT_EQ(oak->defaultBranch->name->text, "Oak Twig");
    ASSERT_EQ(oak->randomBranch.size(), 1u);
    // A reference is the very record the other table holds, not a copy, so comparing pointers
    // works.
    EXPECT_EQ(oak->randomBranch[0], BranchTemplate::Tem("b1"));
    EXPECT_EQ(oak->angle, (std::vector<int>{0, 5}));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(TableLoaderTest, MissingReferencesLogTheExactLines) {
    SetMaterials();
    // Covers both kinds of reference: a single key that does not exist leaves a null pointer,
    // while an unknown key inside a list is left out of it.
    SetTable("TreeTemplate", {{"oak", "m", "mat", "nokey", "b0||||||||||||b1|||gone|||", "1", "0"}});
    auto oak = TreeTemplate::Tem("oak");
    ASSERT_NE(oak, nullptr);
    EXPECT_EQ(oak->defaultBranch, nullptr);
    ASSERT_EQ(oak->randomBranch.size(), 2u);  // the empty pieces between the keys are skipped
    EXPECT_EQ(oak->randomBranch[0]->key, "b0");
    EXPECT_EQ(oak->randomBranch[1]->key, "b1");
    // The two messages differ in more than the key: the list form has a blank before "列" and the
    // single form has none. The match is on the exact text, so a change to either wording fails
    // here.
    EXPECT_EQ(log.Count("TreeTemplate 表的 defaultBranch列找不到对应nokeyKey"), 1);
    EXPECT_EQ(log.Count("TreeTemplate 表的 randomBranch 列找不到对应goneKey"), 1);
    EXPECT_EQ(ErrorCount(), 2);
}

TEST_F(TableLoaderTest, RarityListKeepsTheEffectsThatExist) {
    SetTable("StringTemplate", {{"@n", "Axe"}});
    SetTable("RarityEffectTemplate",
             {{"r1", "HarvestRange", "@n", "10", "2"}, {"r2", "CollectRange", "@n", "15", "4"}});
    // "r9" is dropped and "r2" moves up to index 1, so an index in the list need not match the
    // place in the cell.
    SetTable("EquipTemplate", {{"Weapon_0", "@n", "@missing", "", "", "Weapon", "i", "t", "r1|||r9|||r2"}});
    auto item = EquipTemplate::Tem("Weapon_0");
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->lis_RarityEffectTemplate.size(), 2u);
    EXPECT_EQ(item->lis_RarityEffectTemplate[1]->rarityEffectType, RarityEffectType::CollectRange);
    EXPECT_FLOAT_EQ(item->lis_RarityEffectTemplate[1]->AddChance, 15);
    EXPECT_EQ(item->equipType, EquipType::Weapon);
    EXPECT_EQ(item->gainTemp, nullptr);  // empty cells are no error
    EXPECT_TRUE(log.Contains("EquipTemplate 表的 lis_RarityEffectTemplate 列找不到对应r9Key"));
    EXPECT_TRUE(log.Contains("EquipTemplate 表的 str_Introduce列找不到对应@missingKey"));
    // The two errors are the unknown introduction text and "r9". The empty reference cells add
    // none.
    EXPECT_EQ(ErrorCount(), 2);
}

TEST_F(TableLoaderTest, EmptyCellsOfALevelRowGiveNothingQuietly) {
    // The two empty cells are the tree and the equipment keys. A level may leave both out, so
    // neither may log an error.
    SetTable("PlayerLevelTemplate", {{"1", "1", "6", "3", "1.6", "200", "", "", "0", "1", "0", "0"}});
    auto row = PlayerLevelTemplate::Tem(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->unlockTree, nullptr);
    EXPECT_TRUE(row->equipKey.empty());
    EXPECT_FLOAT_EQ(row->i_MapSize, 1.6f);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(TableLoaderTest, EquipmentKeysOfALevelThatNameNothingAreLoggedAndSkipped) {
    SetTable("EquipTemplate", {{"Hat_0", "", "", "", "", "Hat", "i", "t", ""}});
    SetTable("PlayerLevelTemplate",
             {{"1", "1", "6", "3", "1.6", "200", "", "Hat_0|||Hat_9|||Hat_0", "0", "1", "0", "0"}});
    // The repeated "Hat_0" is kept, so the two items are the same record twice, and only "Hat_9"
    // falls out.
    auto items = PlayerLevelTemplate::Tem(1)->EquipTemplates();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->key, "Hat_0");
    EXPECT_TRUE(log.Contains(
        "PlayerLevelTemplate: the equipKey column names \"Hat_9\", which no EquipTemplate row has"));
}

TEST_F(TableLoaderTest, AnEmptyAngleCellLogsOnceAndLeansNotAtAll) {
    SetMaterials();
    SetTable("TreeTemplate",
             {{"oak", "m", "mat", "b0", "", "1", ""}, {"elm", "m", "mat", "b1", "", "1", "3|||x|||-4"}});
    auto oak = TreeTemplate::Tem("oak");
    EXPECT_TRUE(oak->angle.empty());
    // With no angles to choose from the result has to be 0, since a random pick from an empty list
    // would have no valid index.
    EXPECT_EQ(oak->RandomAngle(), 0);
    // Only the unreadable piece is dropped, so the angles around it survive. Both rows were parsed
    // by the first Tem call above, which is why the count below covers them together.
    EXPECT_EQ(TreeTemplate::Tem("elm")->angle, (std::vector<int>{3, -4}));
    EXPECT_EQ(log.Count("angle参数类型输入错误"), 2);  // the empty cell once, "x" once
}

TEST_F(TableLoaderTest, CellsOfEveryKind) {
    SetTable("BranchTemplate", {{"b0", "nonsense", "i", "", " 1,500 ", "2"}});
    SetTable("SoundTemplate",
             {{"order", "Audio/order", "0.25", "0.8", "TRUE"}, {"click", "Audio/click", "x", "1", "no"}});
    SetTable("MessageTemplate", {{"m", "@a,,@missing,@b"}});
    SetTable("StringTemplate", {{"@a", "A"}, {"@b", "B"}});
    // An unknown enumeration name gives None but keeps the row, unlike a wrong number of cells,
    // which drops it.
    EXPECT_EQ(BranchTemplate::Tem("b0")->branchType, BranchType::None);
    EXPECT_EQ(BranchTemplate::Tem("b0")->upgradePriceUnit, " 1,500 ");  // text is verbatim
    auto order = SoundTemplate::Tem("order");
    EXPECT_TRUE(order->IsLoop);
    EXPECT_FLOAT_EQ(order->Delay, 0.25f);
    EXPECT_FLOAT_EQ(order->volume, 0.8f);
    EXPECT_FALSE(SoundTemplate::Tem("click")->IsLoop);
    // A cell that is not a number reads as 0 and the row stays usable.
    EXPECT_EQ(SoundTemplate::Tem("click")->Delay, 0.0f);
    auto message = MessageTemplate::Tem("m");
    ASSERT_EQ(message->textList.size(), 3u);  // the empty piece is skipped, the missing key kept empty
    EXPECT_EQ(message->textList[0]->text, "A");
    EXPECT_EQ(message->textList[1], nullptr);
    EXPECT_EQ(message->textList[2]->text, "B");
    EXPECT_EQ(message->text, message->textList[0]);
}

TEST_F(TableLoaderTest, LisMatchesWholeKeyPartsOnly) {
    SetTable("StringTemplate", {{"1", "a"}, {"10", "b"}, {"1:2", "c"}, {"2:1", "d"}, {"1:20:3", "e"}});
    auto all = StringTemplate::Lis();
    EXPECT_EQ(all.size(), 5u);
    auto ones = StringTemplate::Lis(1);
    // Keys are compared part by part between the colons, from the front. "10" is a different first
    // part than "1", and "2:1" has its 1 in the second place, so neither matches.
    ASSERT_EQ(ones.size(), 3u);
    EXPECT_EQ(ones[0]->key, "1");
    EXPECT_EQ(ones[1]->key, "1:2");
    EXPECT_EQ(ones[2]->key, "1:20:3");
    auto oneTwo = StringTemplate::Lis(1, 2);
    // "1:20:3" is left out because its second part is 20, not 2, although the text begins with
    // "1:2".
    ASSERT_EQ(oneTwo.size(), 1u);
    EXPECT_EQ(oneTwo[0]->key, "1:2");
    // Several arguments are joined with a colon, so this finds the same row as the written key
    // "1:2" below.
    EXPECT_EQ(StringTemplate::Tem(1, 2)->text, "c");
    EXPECT_EQ(StringTemplate::Tem("1:2")->text, "c");
    EXPECT_EQ(StringTemplate::Tem(EquipType::Hat), nullptr);
    EXPECT_TRUE(StringTemplate::Lis(3).empty());
}

TEST_F(TableLoaderTest, IntKeysFindTheLevelRow) {
    // The first row is level 4 where level 1 belongs. The mismatch is logged but the rows are
    // kept, and Tem(5) finds the key "5", not the fifth row.
    SetTable("PlayerLevelTemplate", {{"4", "4", "6", "3", "1", "0", "", "", "0", "1", "0", "0"},
                                     {"5", "5", "7", "4", "2", "0", "", "", "0", "1", "0", "0"}});
    ASSERT_NE(PlayerLevelTemplate::Tem(5), nullptr);
    EXPECT_EQ(PlayerLevelTemplate::Tem(5)->i_Capacitylncreased, 7);
    EXPECT_TRUE(log.Contains("PlayerLevelTemplate: row \"4\" (level 4) where level 1 was expected"));
}

TEST_F(TableLoaderTest, ChineseTextsForChineseOnly) {
    SetTable("StringTemplate", {{"@coins", "Not enough gold"}});
    SetTable("StringTemplate_Chinese", {{"@coins", "金币不足"}});
    struct Case {
        const char* language;
        const char* text;
    };
    // Only "chinese" and "chinesesimplified" choose the Chinese table. Traditional Chinese and
    // languages without a table of their own fall back to the default one.
    for (Case c : {Case{"chinese", "金币不足"}, Case{"chinesesimplified", "金币不足"},
                   Case{"chinesetraditional", "Not enough gold"}, Case{"english", "Not enough gold"},
                   Case{"german", "Not enough gold"}}) {
        OrbUtils::SetLanguage(c.language);
        // The texts parsed for the case before would otherwise be returned again, whatever the
        // language is now.
        ConfigManager::Reset();
        EXPECT_EQ(StringTemplate::Tem("@coins")->text, c.text) << c.language;
    }
}

TEST_F(TableLoaderTest, TheLanguageConverterRunsBeforeTheChoice) {
    SetTable("StringTemplate", {{"@coins", "Not enough gold"}});
    SetTable("StringTemplate_Chinese", {{"@coins", "金币不足"}});
    OrbUtils::SetLanguage("mandarin");
    // The converter turns "mandarin" into "chinese", and that result picks the table. Without this
    // step "mandarin" would be treated like any unknown language and show the default text.
    ConfigManager::onLanguageConvert = [](const std::string& l) { return l == "mandarin" ? "chinese" : l; };
    ConfigManager::Reset();
    EXPECT_EQ(StringTemplate::Tem("@coins")->text, "金币不足");
}

TEST_F(TableLoaderTest, ResetReparsesAndOldRecordsStayValid) {
    SetTable("StringTemplate", {{"@k", "old"}});
    auto before = StringTemplate::Tem("@k");
    SetTable("StringTemplate", {{"@k", "new"}});
    // Registering new text for a resource does not touch a table that is already parsed.
    EXPECT_EQ(StringTemplate::Tem("@k"), before);  // the texts were handed out once
    ConfigManager::Reset();
    auto after = StringTemplate::Tem("@k");
    EXPECT_EQ(after->text, "new");
    // Code that keeps a record across a Reset goes on reading the old text and has to look it up
    // again to see the new one. As the old record still exists, the new one cannot share its
    // address.
    EXPECT_EQ(before->text, "old");
    EXPECT_NE(before, after);
}

TEST_F(TableLoaderTest, TablesWithNothingAtLevelOneAreReportedAtLoad) {
    SetMaterials();
    SetTable("TreeTemplate", {{"oak", "m", "mat", "b0", "", "2", "0"}});
    SetTable("FinishedTemplate", {{"bike", "p", "l", "i", "3", "bike"}});
    // The results are not used: the calls only trigger the parse, because the check for something
    // at level 1 runs while the table loads.
    TreeTemplate::Dic();
    FinishedTemplate::Dic();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TreeTemplate: no tree is unlocked at level 1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FinishedTemplate: no vehicle is unlocked at level 1"));
}

TEST_F(TableLoaderTest, AMissingTableResourceIsReported) {
    // Removes even the empty tables the fixture registered. An empty table is a valid resource,
    // while an absent one has to be logged and then behave as if it had no rows.
    engine::Resources::Clear();
    EXPECT_TRUE(StringTemplate::Lis().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "ConfigManager: the table \"tables/StringTemplate\" is missing"));
}

}  // namespace
}  // namespace grove
