// The shipped tables and data assets as a whole: every reference resolves, every text the code
// asks for exists in both languages, and the level curve has what the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "EngineFixture.h"
#include "engine/scene/Resources.h"
#include "game/base/SKUtils.h"
#include "game/config/ConfigManager.h"
#include "game/config/GameSetting.h"
#include "game/config/SKUtilsText.h"
#include "game/config/Tables.h"
#include "game/config/TempModels.h"
#include "game/config/TempSignIn.h"
#include "game/config/TempTask.h"
#include "game/rules/DataManager.h"
#include "game/rules/Equation.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/save/LargeNumberController.h"
#include "game/services/OrbUtils.h"

namespace grove {
namespace {

// The text keys the code asks for by name.
const char* const kCodeKeys[] = {"@time_d_h",
                                 "@time_h_m",
                                 "@time_m_s",
                                 "@time_s",
                                 "@Ui_SignlnPanel02",
                                 "@UITime_TaskDailies",
                                 "@UITime_TaskWeekies",
                                 "@Ui_MainPanel05",
                                 "@NotEnough",
                                 "@Level",
                                 "@Camp",
                                 "@coins",
                                 "@Ui_CharacterPanel02",
                                 "@adsunload",
                                 "@Task_UpgradeMaterials",
                                 "@Task_CompleteOrders",
                                 "@Task_HarvestMaterials",
                                 "@Task_UpgradeItems",
                                 "@Task_LevelUp",
                                 "@Task_OpenTheGame",
                                 "car_hit"};

// The sound keys the code plays.
const char* const kSoundKeys[] = {"background", "click",      "upgrade",     "order",      "reward",
                                  "victory",    "map_expand", "drawing_get", "branch_get", "gold_get"};

// The first key part of each achievement series. The ladder test adds up their rows and compares
// the sum with the whole table, so a new series in the table has to be named here as well.
const char* const kAchievementSeries[] = {
    "SpendGold",         "EarnGold",           "UpgradeEquipToLevel", "UpgradeBackpackToLevel",
    "UpgradeHatToLevel", "UpgradeShoeToLevel", "UpgradeShirtToLevel", "UpgradeBeltToLevel",
    "ReachLevel",        "LoginGameDays"};

// The empty check is needed because std::all_of is true for an empty range. Signs, commas and
// decimal points fail, so a passing cell is an unsigned whole number of any length.
bool IsDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the real assets folder instead of tables made in the test. A test that looks at table
// contents first calls LoadAll for one language and then uses the ordinary accessors, so it sees
// the same records the game would.
class ShippedDataTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::Clear();
        const char* assets = std::getenv("GROVE_ASSETS_DIR");
        // A fatal failure in SetUp keeps the test body from running, so the bodies can rely on the
        // variable being set. TearDown still runs.
        ASSERT_NE(assets, nullptr) << "GROVE_ASSETS_DIR names the assets folder";
        engine::Resources::SetAssetsRoot(assets);
    }
    void TearDown() override {
        // The assets root outlives the fixture, so it is put back for the tests that follow.
        engine::Resources::SetAssetsRoot("assets");
        OrbUtils::SetLanguage("");
        EngineFixture::TearDown();
    }
    // Parses every table in `language`; the errors logged on the way.
    std::vector<std::string> LoadAll(const char* language) {
        // The order matters: the language decides which text table is parsed, Reset drops the
        // records parsed before, and clearing the log last leaves only the messages of this load.
        OrbUtils::SetLanguage(language);
        ConfigManager::Reset();
        log.Clear();
        // Tables are parsed on first access, so calling Dic on each type is what makes their
        // errors appear. The asset singletons below are touched for the same reason.
        Tables::ForEach([]<class T>() { T::Dic(); });
        GameSetting::Instance();
        DataManager::Instance();
        TempModels::Instance();
        TempSignIn::Instance();
        TempTask::Instance();
        std::vector<std::string> errors;
        // Everything above Info counts, so a warning also fails the load.
        for (const auto& e : log.entries())
            if (e.level != engine::LogLevel::Info) errors.push_back(e.text);
        return errors;
    }
    // Copies the texts of the language loaded last, so a caller can keep one language while
    // LoadAll switches to the other.
    static std::map<std::string, std::string> Texts() {
        std::map<std::string, std::string> texts;
        for (const auto& row : StringTemplate::Dic()) texts[row->key] = row->text;
        return texts;
    }
};

TEST_F(ShippedDataTest, EveryTableAndAssetLoadsCleanlyInBothLanguages) {
    for (const char* language : {"english", "chinese"}) {
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // logged messages.
        EXPECT_EQ(LoadAll(language), std::vector<std::string>{}) << language;
        // A load without messages does not show that there were any rows, so some tables are
        // checked for content as well.
        EXPECT_FALSE(StringTemplate::Dic().empty());
        EXPECT_FALSE(MapTemplate::Dic().empty());
        EXPECT_FALSE(PropTemplate::Dic().empty());
        EXPECT_FALSE(WeaponTemplate::Dic().empty());
        EXPECT_FALSE(EquipUpgradeConsumptionTemplate::Dic().empty());
        // A message key that names no text stays in the list as null, so the place of the gap is
        // kept and can be found here.
        for (const auto& m : MessageTemplate::Dic())
            for (const auto& text : m->textList) EXPECT_NE(text, nullptr) << m->key;
    }
}

// The loader reads exactly the tables that ship: a table file outside the list would never load.
TEST_F(ShippedDataTest, TheTableListNamesEveryShippedTableFile) {
    std::set<std::string> shipped;
    // Only ".txt" files directly in the folder count, and the stem is the table name:
    // "BranchTemplate.txt" gives "BranchTemplate".
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(std::getenv("GROVE_ASSETS_DIR")) / "tables"))
        if (entry.path().extension() == ".txt") shipped.insert(entry.path().stem().string());
    const std::vector<std::string> names = TableResourceNames();
    // Set equality works both ways: it fails for a file missing from the list and for a listed
    // name without a file. The set folds repeated names together, which is why the sizes are
    // compared afterwards.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), shipped);
    EXPECT_EQ(names.size(), shipped.size()) << "a table is listed twice";
}

TEST_F(ShippedDataTest, BothLanguagesHoldTheSameKeysAndEveryCodeKey) {
    ASSERT_TRUE(LoadAll("english").empty());
    // The English texts have to be copied before the next LoadAll, which replaces the loaded
    // records with the Chinese ones.
    auto english = Texts();
    ASSERT_TRUE(LoadAll("chinese").empty());
    auto chinese = Texts();
    std::set<std::string> en, zh;
    for (auto& [k, v] : english) en.insert(k);
    for (auto& [k, v] : chinese) zh.insert(k);
    EXPECT_EQ(en, zh);
    for (const char* key : kCodeKeys) {
        EXPECT_TRUE(english.count(key)) << key;
        EXPECT_TRUE(chinese.count(key)) << key;
    }
    for (auto* texts : {&english, &chinese}) {
        // Two arguments are offered, so texts with {0} and {1} can be filled. One that asks for
        // {2} would come back unchanged and fail, just like one with a format the formatter cannot
        // read.
        for (auto& [key, text] : *texts) {
            EXPECT_FALSE(text.empty()) << key;
            // A format text must be one the formatter reads: filled, it differs from itself.
            if (text.find('{') != std::string::npos) EXPECT_NE(SKUtils::Format(text, "1", "2"), text) << key;
        }
    }
    // These rows show two units. Without {1} they would still format without complaint and
    // silently lose the smaller unit, which the general check above cannot notice.
    for (const char* key : {"@time_d_h", "@time_h_m", "@time_m_s"})
        EXPECT_NE(english[key].find("{1}"), std::string::npos) << key;
    EXPECT_EQ(english["car_hit"], chinese["car_hit"]);  // sound names, not words
}

TEST_F(ShippedDataTest, EverySoundTheCodePlaysHasARow) {
    ASSERT_TRUE(LoadAll("english").empty());
    for (const char* key : kSoundKeys) EXPECT_NE(SoundTemplate::Tem(key), nullptr) << key;
    // The row holds several sound keys separated by "|||". Split returns views into the string, so
    // the text is kept in a local that lives as long as the loop.
    std::string hits = StringTemplate::Tem("car_hit")->text;
    for (auto piece : TableCell::Split(hits, "|||"))
        EXPECT_NE(SoundTemplate::Tem(std::string(piece)), nullptr) << piece;
    EXPECT_TRUE(SoundTemplate::Tem("background")->IsLoop);
}

TEST_F(ShippedDataTest, LevelsRunWithoutGapsAndEveryLevelUnlocksSomething) {
    ASSERT_TRUE(LoadAll("english").empty());
    auto levels = PlayerLevelTemplate::Lis();
    ASSERT_GE(levels.size(), 60u);
    // Counts of what opens at each level. Reading a level that has nothing inserts a zero, so the
    // lookups below need no check for a missing entry.
    std::map<int, int> treesAt, vehiclesAt;
    for (const auto& t : TreeTemplate::Dic()) ++treesAt[t->unlockPlayerLevel];
    for (const auto& f : FinishedTemplate::Dic()) ++vehiclesAt[f->unlockPlayerLevel];
    EXPECT_GE(treesAt[1], 1);
    EXPECT_GE(vehiclesAt[1], 1);
    // Row order carries meaning here: the row at index i must be level i + 1 in both its key and
    // its level column, because lookups by level go through the key.
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& row = *levels[i];
        int level = static_cast<int>(i) + 1;
        EXPECT_EQ(row.key, std::to_string(level));
        EXPECT_EQ(row.i_PlayerLevel, level);
        EXPECT_GT(row.i_NeedExp, 0) << level;
        EXPECT_GT(row.i_Capacitylncreased, 0) << level;
        EXPECT_GT(row.i_MapSize, 0) << level;
        EXPECT_TRUE(IsDigits(row.i_Gold)) << level;
        EXPECT_GE(row.TaskMaxCount, 1) << level;
        // Stops the test on a null tree, since the next line reads through the pointer. A level
        // must also name a tree that unlocks at exactly that level.
        ASSERT_NE(row.unlockTree, nullptr) << level;
        EXPECT_EQ(row.unlockTree->unlockPlayerLevel, level);
        // EquipTemplates leaves out keys that name no row, so equal sizes mean that each key
        // resolved. A cell with three keys, one of them unknown, would give 2 against 3.
        EXPECT_EQ(row.EquipTemplates().size(), row.equipKey.size()) << level;
        // From the second level on, a row is compared with the one before. Capacity, map size and
        // needed experience may stay equal but must not drop, and at least one visible thing has
        // to be new.
        if (i > 0) {
            const auto& before = *levels[i - 1];
            bool visible = treesAt[level] > 0 || vehiclesAt[level] > 0 ||
                           row.i_Capacitylncreased > before.i_Capacitylncreased ||
                           row.i_MapSize > before.i_MapSize;
            EXPECT_TRUE(visible) << "level " << level << " unlocks nothing";
            EXPECT_GE(row.i_Capacitylncreased, before.i_Capacitylncreased);
            EXPECT_GE(row.i_MapSize, before.i_MapSize);
            EXPECT_GE(row.i_NeedExp, before.i_NeedExp);
        }
    }
    EXPECT_LE(levels.front()->i_NeedExp, 3);  // the first level-up comes within minutes
}

TEST_F(ShippedDataTest, MaterialsAndTrees) {
    ASSERT_TRUE(LoadAll("english").empty());
    const auto& materials = BranchTemplate::Dic();
    ASSERT_EQ(materials.size(), 102u);
    std::set<BranchType> types;
    for (const auto& m : materials) {
        types.insert(m->branchType);
        EXPECT_NE(m->name, nullptr) << m->key;
        EXPECT_TRUE(IsDigits(m->upgradePriceUnit)) << m->key;
        EXPECT_GT(m->i_Price, 0) << m->key;
        EXPECT_FALSE(m->iconSprite.empty());
    }
    // An unknown type name is read as None and a repeated one makes the set smaller, so 102
    // distinct types without None mean that no two materials share a type and no type name was
    // mistyped.
    EXPECT_EQ(types.size(), 102u);
    EXPECT_FALSE(types.count(BranchType::None));

    const auto& trees = TreeTemplate::Dic();
    ASSERT_GE(trees.size(), 60u);
    std::set<std::string> defaults;
    const auto& meshes = TempModels::Instance().dic_Models;
    int previousLevel = 0;
    for (const auto& t : trees) {
        ASSERT_NE(t->defaultBranch, nullptr) << t->key;
        defaults.insert(t->defaultBranch->key);
        // A tree offers one to four other materials, and its default may not be among them.
        // Comparing pointers is enough because references to the same key share one record.
        EXPECT_GE(t->randomBranch.size(), 1u) << t->key;
        EXPECT_LE(t->randomBranch.size(), 4u) << t->key;
        for (const auto& r : t->randomBranch) EXPECT_NE(r, t->defaultBranch) << t->key;
        EXPECT_FALSE(t->angle.empty()) << t->key;
        // The mesh name is looked up in the model asset, not in a table, so the table loader
        // itself would not notice a wrong one.
        EXPECT_TRUE(meshes.count(t->mesh)) << t->key << " uses the model " << t->mesh;
        EXPECT_GE(t->unlockPlayerLevel, previousLevel) << "trees are listed in unlock order";
        previousLevel = t->unlockPlayerLevel;
    }
    // As many distinct defaults as trees means that no two trees share a default material.
    EXPECT_EQ(defaults.size(), trees.size());
}

TEST_F(ShippedDataTest, EquipmentMatters) {
    ASSERT_TRUE(LoadAll("english").empty());
    const auto& coefficients = GameSetting::Instance().lis_QualityCoefficient;
    // One coefficient for each quality from 0 to 4, strictly rising, so a higher quality is always
    // worth more than the one below it.
    ASSERT_EQ(coefficients.size(), 5u);
    for (size_t q = 0; q < coefficients.size(); ++q) {
        EXPECT_GT(coefficients[q], 0);
        if (q > 0) EXPECT_GT(coefficients[q], coefficients[q - 1]);
    }
    ASSERT_NE(EquipTemplate::Tem("Weapon_0"), nullptr);  // the starting equipment
    std::set<EquipType> kinds;
    for (const auto& e : EquipTemplate::Dic()) {
        kinds.insert(e->equipType);
        // Both references are read through below, so a missing one has to end the test here.
        ASSERT_NE(e->gainTemp, nullptr) << e->key;
        ASSERT_NE(e->drawTemp, nullptr) << e->key;
        EXPECT_EQ(e->drawTemp->equipType, e->equipType) << e->key;
        EXPECT_NE(e->str_name, nullptr);
        EXPECT_NE(e->str_Introduce, nullptr);
        // Effects that cannot be found are dropped from the list, so a count of four also shows
        // that the keys in the cell resolved.
        EXPECT_EQ(e->lis_RarityEffectTemplate.size(), 4u) << e->key;  // one per quality above 0
        EXPECT_GT(Equation::EquipGain(e->gainTemp->gainType, 1, 0), 0) << e->key;
    }
    EXPECT_EQ(kinds.size(), 7u);
    EXPECT_EQ(DrawTemplate::Dic().size(), 7u);
    EXPECT_EQ(GainTemplate::Dic().size(), 4u);
    // The key of a gain row has to be the name of its enumeration value, so that a lookup by type
    // and a lookup by name reach the same row.
    for (const auto& g : GainTemplate::Dic()) EXPECT_EQ(g->key, EnumName(g->gainType));
}

TEST_F(ShippedDataTest, BigAmountsArePlainDigitsAndLaddersGrow) {
    ASSERT_TRUE(LoadAll("english").empty());
    Scientific previous = LargeNumberController::Create();
    int previousUnlock = 0;
    // The steps of all gain types share one ladder in file order. Price and unlock level may
    // repeat from one step to the next but must not fall.
    for (const auto& step : CharacterGainTemplate::Lis()) {
        ASSERT_NE(step->gainTemp, nullptr) << step->key;
        ASSERT_TRUE(IsDigits(step->Price)) << step->key;
        // The comparison goes through the game's own large-number conversion, so the order is
        // checked on the values it would compare.
        Scientific price = LargeNumberController::ToScientificCountForTemp(step->Price);
        EXPECT_GE(LargeNumberController::CompareTheSize(price, previous), 0) << step->key;
        EXPECT_GE(step->unlockLevel, previousUnlock) << step->key;
        EXPECT_GT(step->AddEffect, 0);
        previous = price;
        previousUnlock = step->unlockLevel;
    }
    const auto& steps = CharacterGainTemplate::Lis();
    // Finds the first step of a gain type as a position in the table, so the comparison below is
    // one of file order. If SpeedChance has no step its position is the end, and the check fails.
    auto firstOf = [&](GainType type) {
        return std::find_if(steps.begin(), steps.end(),
                            [type](const auto& s) { return s->gainTemp->gainType == type; });
    };
    EXPECT_LT(firstOf(GainType::SpeedChance), firstOf(GainType::Speed))
        << "speed gains multiply the stride, so a stride step comes before the first speed step";
    for (const auto& row : EquipUpgradeConsumptionTemplate::Dic()) EXPECT_TRUE(IsDigits(row->NeedGold));
    for (const char* series : kAchievementSeries) {
        // Lis with a series name returns the rows whose first key part matches, in file order.
        // Keys must then count up from 1 without gaps, such as "SpendGold:1" and "SpendGold:2".
        auto rows = AchievementsTemplate::Lis(series);
        ASSERT_FALSE(rows.empty()) << series;
        double last = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->key, std::string(series) + ":" + std::to_string(i + 1));
            ASSERT_NE(rows[i]->name, nullptr);
            EXPECT_NE(rows[i]->name->text.find("{0}"), std::string::npos);
            ASSERT_TRUE(IsDigits(rows[i]->condition)) << rows[i]->key;
            double condition = std::stod(rows[i]->condition);
            // Starting from 0 makes the first condition positive, and the strict comparison keeps
            // two steps of a series from being reached at the same amount.
            EXPECT_GT(condition, last) << rows[i]->key;
            EXPECT_GT(rows[i]->diamond, 0);
            last = condition;
        }
    }
    // If the series together hold fewer rows than the table, some row belongs to none of them and
    // was not checked above.
    EXPECT_EQ(AchievementsTemplate::Dic().size(), [] {
        size_t n = 0;
        for (const char* s : kAchievementSeries) n += AchievementsTemplate::Lis(s).size();
        return n;
    }());
    for (const char* buff : {"DoubleSeeds", "Giant", "RapidBushes"}) {
        auto row = BuffTemplate::Tem(buff);
        ASSERT_NE(row, nullptr) << buff;
        EXPECT_EQ(EnumName(row->buffType), buff);
        EXPECT_GT(row->KeepTime, 0);
        EXPECT_GT(row->coolingTime, 0);
    }
}

TEST_F(ShippedDataTest, OrdersPayForAnEarlyUpgradeAndStayInsideTheIntRange) {
    ASSERT_TRUE(LoadAll("english").empty());
    auto first = TreeTemplate::Lis().front()->defaultBranch;
    double unit = std::stod(first->upgradePriceUnit);
    double largestFirstOrder = 8.0 * first->i_Price;  // level 1 asks for 5 to 8 units of one material
    // The upgrade price has to lie between one and three of the largest first orders. With a
    // material price of 2 that order pays 16, so the price may be 16 to 48.
    EXPECT_GE(unit, largestFirstOrder) << "an upgrade takes more than one order";
    EXPECT_LE(unit, 3 * largestFirstOrder) << "an upgrade is affordable after a few orders";
    int top = PlayerLevelManager::GetMaxLevel();
    auto row = PlayerLevelTemplate::Tem(top);
    // At level 60 with a TaskMaxCount of 3 the award is 3 x 3 x 185 = 1665 times the price, so a
    // price of about 1.29 million would already pass the int limit. The product is formed in
    // double so that it cannot overflow before it is compared.
    for (const auto& m : BranchTemplate::Dic()) {
        // A special order of the largest size: three lines of 3 x level + 5 units, paid three times.
        double award = 3.0 * row->TaskMaxCount * (3.0 * top + 5) * m->i_Price;
        EXPECT_LT(award, 2147483647.0) << m->key;
    }
}

TEST_F(ShippedDataTest, TasksChestsAndCalendar) {
    ASSERT_TRUE(LoadAll("english").empty());
    auto& tasks = TempTask::Instance();
    for (const auto* list : {&tasks.TaskDailies_TaskItemData, &tasks.TaskWeekies_TaskItemData}) {
        ASSERT_FALSE(list->empty());
        std::set<std::string> keys;
        int points = 0;
        for (const auto& t : *list) {
            // insert reports false in its second value when the key is already there, which is how
            // a repeated task is found within its list.
            EXPECT_TRUE(keys.insert(t.key).second) << t.key;
            EXPECT_GT(t.i_Condition, 0) << t.key;
            EXPECT_NE(t.taskDailiesType, TaskDailiesType::End);
            points += t.i_Award;
        }
        // The chests below open at up to 100 points. If the tasks gave fewer in total, the last
        // chest could stay out of reach even with all of them done.
        EXPECT_GE(points, 100) << "the activity bar of 100 can be filled";
    }
    auto checkAwards = [](const AwardsData& box) {
        EXPECT_FALSE(box.lis_Awards.empty()) << box.str_dataname;
        for (const auto& a : box.lis_Awards) {
            EXPECT_GT(a.Count, 0) << box.str_dataname;
            // Only equipment awards carry a key that must exist in the equipment table. The other
            // types need no more than a positive count.
            if (a.taskAwardType == TaskAwardType::Equit)
                EXPECT_NE(EquipTemplate::Tem(a.str_EquitKey), nullptr) << box.str_dataname;
        }
    };
    for (const auto* boxes : {&tasks.TaskDailies_TaskBoxData, &tasks.TaskWeekies_TaskBoxData}) {
        int previous = 0;
        for (const auto& box : *boxes) {
            // Chests must be listed by rising threshold, the first above 0, with no two at the
            // same point of the bar.
            EXPECT_GT(box.i_UnlockSlider, previous);
            EXPECT_LE(box.i_UnlockSlider, 100);
            previous = box.i_UnlockSlider;
            checkAwards(box);
        }
    }
    const auto& days = TempSignIn::Instance().lis_TaskAwardData;
    ASSERT_EQ(days.size(), 7u);
    // The place in the list is the day, so the entry at index 0 has to be named "day 1".
    for (size_t i = 0; i < days.size(); ++i) {
        EXPECT_EQ(days[i].str_dataname, "day " + std::to_string(i + 1));
        checkAwards(days[i]);
        // Days past the five milestone chests would show gold plus the unprepared computed amount.
        if (i >= 5)
            for (const auto& a : days[i].lis_Awards) EXPECT_NE(a.taskAwardType, TaskAwardType::LargeNumber);
    }
    auto& dm = DataManager::Instance();
    EXPECT_LT(dm.BranchRadius_Min, dm.BranchRadius_Max);
    EXPECT_LT(2 * dm.BranchRadius_Max, PlayerLevelTemplate::Tem(1)->i_MapSize * dm.mapSizeUnit)
        << "drops around a tree in the middle land inside the first map";
    EXPECT_EQ(TempModels::Instance().dic_DrawTextureDatas.size(), 7u);
}

}  // namespace
}  // namespace grove
