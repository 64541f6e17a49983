/*
 * Supplies random map points, the trees and vehicles unlocked at the player level, material levels
 * and new orders. The random getters and GetFinishedLast first call UpdateLevelUnlock, which
 * rebuilds the unlock lists when the level has changed. GetTask combines these parts: a vehicle
 * from one list, materials from a weighted draw over the other, and quantities from Equation. The
 * instance is shared, so its lists and the b_newTree flag carry over from one call to the next.
 */
#include "game/rules/DataManager.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/audio/SoundManager.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/SKUtils.h"
#include "game/config/BranchTemplate.h"
#include "game/config/DataAsset.h"
#include "game/config/FinishedTemplate.h"
#include "game/config/PlayerLevelTemplate.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/Equation.h"
#include "game/rules/GameManager.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/TaskProgress.h"
#include "game/save/Archives.h"

namespace grove {

DataManager& DataManager::Instance() {
    return DataAsset::Cached<DataManager>([] {
        DataManager d;
        // If the asset cannot be loaded, the defaults from the class declaration stay in force.
        if (auto json = DataAsset::Load("DataManager")) {
            DataAsset::Read(*json, "objPath", d.objPath, "DataManager");
            DataAsset::Read(*json, "b_GetBranch", d.b_GetBranch, "DataManager");
            DataAsset::Read(*json, "mapSizeUnit", d.mapSizeUnit, "DataManager");
            DataAsset::Read(*json, "BranchRadius_Max", d.BranchRadius_Max, "DataManager");
            DataAsset::Read(*json, "BranchRadius_Min", d.BranchRadius_Min, "DataManager");
            DataAsset::Read(*json, "rang_TaskCount", d.rang_TaskCount, "DataManager");
            DataAsset::Read(*json, "CampMaxLevel", d.CampMaxLevel, "DataManager");
            DataAsset::ReadList(*json, "lis_LevelUpPanelAwards", d.lis_LevelUpPanelAwards, "DataManager");
        }
        return d;
    });
}

// Half the side length, as the map is centred on the origin: an i_MapSize of 2 with a unit of 60
// gives 60, so x and z run from -60 to 60. A missing level row, a negative size or a non-finite
// result gives 0, which keeps -h..h a valid range for the callers' draws and clamps.
float DataManager::HalfMapSide() const {
    auto level = PlayerLevelManager::GetPlayerLevelData();
    float size = level ? level->i_MapSize : 0.0f;
    float half = 0.5f * size * mapSizeUnit;
    return std::isfinite(half) ? std::max(half, 0.0f) : 0.0f;
}

glm::vec3 DataManager::GetMapRandom() const {
    float h = HalfMapSide();
    return {engine::Random::Range(-h, h), 0, engine::Random::Range(-h, h)};
}

glm::vec3 DataManager::GetBranchRandom(glm::vec3 position) const {
    float h = HalfMapSide();
    // Sorted here, so content may give the two radii in either order.
    float rMin = std::min(BranchRadius_Min, BranchRadius_Max),
          rMax = std::max(BranchRadius_Min, BranchRadius_Max);
    glm::vec3 candidate = position;
    // Draws points on the ring around position until one lies inside the map. For h = 60 and a
    // start at (58, 0, 58), an angle of 90 degrees with r = 5 gives x = 63 and is redrawn, while
    // 180 degrees gives z = 53 and is accepted. The try limit ends the loop when no point of the
    // ring fits.
    for (int attempt = 0; attempt < kBranchRandomTries; ++attempt) {
        float theta = glm::radians(static_cast<float>(engine::Random::Range(0, 360)));
        float r = engine::Random::Range(rMin, rMax);
        candidate = position + r * glm::vec3(std::sin(theta), 0, std::cos(theta));
        if (std::abs(candidate.x) <= h && std::abs(candidate.z) <= h) break;
    }
    // A tree in a corner of a small map may have no landing ring inside it: keep the drop on the map.
    return {std::clamp(candidate.x, -h, h), 0, std::clamp(candidate.z, -h, h)};
}

void DataManager::UpdateLevelUnlock() {
    int level = PlayerLevelManager::GetPlayerLevel();
    // An empty list forces a rebuild even at the same level, so a first call made before the
    // tables had usable rows does not leave the lists empty for good.
    if (level == playerLevel && !lis_RandomTree.empty() && !lis_RandomFinished.empty()) return;
    // Tests the old level, before it is overwritten. Going from the initial -1 to 5, or from 1 to
    // 2, does not set the flag; going from 2 to 3 does.
    if (playerLevel >= 2) b_newTree = true;
    playerLevel = level;
    lis_RandomTree.clear();
    for (const auto& tree : GameManager::TreeTemps())
        if (tree->unlockPlayerLevel <= level) lis_RandomTree.push_back(tree);
    // Keeps table order, which GetFinishedLast depends on: its result is the last unlocked row of
    // the table.
    lis_RandomFinished.clear();
    for (const auto& vehicle : GameManager::FinishedTemps())
        if (vehicle->unlockPlayerLevel <= level) lis_RandomFinished.push_back(vehicle);
}

std::shared_ptr<TreeTemplate> DataManager::GetRandomTree() {
    UpdateLevelUnlock();
    return SKUtils::Random(lis_RandomTree);
}

// Weighted draw without replacement. Carried counts of 0, 25 and 40 give weights 10, 25 and 40
// with running totals 10, 35 and 75. A draw of 30 picks the second tree, the first whose total
// reaches 30; the third total then drops to 50 and so does the sum. A count of zero or less
// returns an empty list.
std::vector<std::shared_ptr<TreeTemplate>> DataManager::GetRandomTree(int count) {
    UpdateLevelUnlock();
    std::vector<std::shared_ptr<TreeTemplate>> drawn;
    if (lis_RandomTree.empty()) return drawn;

    // Cumulative weights: the carried count of each tree's material, at least 10.
    struct Entry {
        std::shared_ptr<TreeTemplate> tree;
        int64_t weight, total;
    };
    std::vector<Entry> table;
    int64_t sum = 0;
    for (const auto& tree : lis_RandomTree) {
        int carried = 0;
        if (tree->defaultBranch)
            carried = Archives::GetArchiveCount(ArchivesType::PropCount,
                                                EnumName(tree->defaultBranch->branchType), 0);
        // The floor of 10 keeps materials the player does not carry in the draw; above it, a
        // larger stock makes a tree more likely.
        int64_t weight = carried <= 10 ? 10 : carried;
        sum += weight;
        table.push_back({tree, weight, sum});
    }
    for (int i = 0; i < count; ++i) {
        // Every unlocked tree has been drawn once; the rest are picked without weights and may
        // repeat.
        if (table.empty()) {
            drawn.push_back(SKUtils::Random(lis_RandomTree));
            continue;
        }
        // The last running total equals sum, so a value up to and including sum still finds an
        // entry.
        int64_t a = std::uniform_int_distribution<int64_t>(0, sum)(engine::Random::Generator());
        auto it = std::find_if(table.begin(), table.end(), [a](const Entry& e) { return e.total >= a; });
        if (it == table.end()) it = table.end() - 1;
        int64_t weight = it->weight;
        drawn.push_back(it->tree);
        // Closes the gap left by the drawn entry, so the totals stay cumulative for the next draw.
        // This has to happen before the erase, which invalidates the iterator.
        for (auto later = it + 1; later != table.end(); ++later) later->total -= weight;
        sum -= weight;
        table.erase(it);
    }
    return drawn;
}

std::shared_ptr<FinishedTemplate> DataManager::GetRandomFinished() {
    UpdateLevelUnlock();
    return SKUtils::Random(lis_RandomFinished);
}

std::shared_ptr<FinishedTemplate> DataManager::GetFinishedLast() {
    UpdateLevelUnlock();
    return lis_RandomFinished.empty() ? nullptr : lis_RandomFinished.back();
}

int DataManager::GetBranchLevel(BranchType branchType) {
    return Archives::GetArchiveCount(ArchivesType::BranchLevel, EnumName(branchType), 1);
}

// Takes no payment and checks no upper limit itself; each call adds one level and counts as
// progress on the material-upgrade task.
int DataManager::AddBranchLevel(BranchType branchType) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect("upgrade");
    TaskProgress::AddTaskProgress(TaskDailiesType::UpgradeMaterials, 1);
    GamePlayerPrefs::SetBool("UpgradeItem", true);
    // Reading first stores the default level 1, so the first upgrade leads to level 2.
    GetBranchLevel(branchType);
    return Archives::AddArchiveCount(ArchivesType::BranchLevel, EnumName(branchType), 1, "null");
}

std::optional<TaskData> DataManager::GetTask() {
    auto level = PlayerLevelManager::GetPlayerLevelData();
    if (!level) {
        engine::Log::Error("DataManager: no PlayerLevelTemplate row, so no order can be made");
        return std::nullopt;
    }
    TaskData task;
    // With b_newTree set on entry, the order takes the last unlocked vehicle instead of a random
    // one.
    auto vehicle = b_newTree ? GetFinishedLast() : GetRandomFinished();
    if (!vehicle) {
        engine::Log::Error("DataManager: no vehicle is unlocked at level " + std::to_string(playerLevel) +
                           ", so no order can be made");
        return std::nullopt;
    }
    task.SetFinishedTemp(vehicle);
    task.b_Special = SKUtils::Random(static_cast<float>(level->GoldTaskChance));
    int kinds = 1;
    // A successful roll asks for the full TaskMaxCount, not a random number up to it; a table
    // value below 1 still gives one kind.
    if (SKUtils::Random(static_cast<float>(level->TaskProb))) kinds = std::max(level->TaskMaxCount, 1);
    for (const auto& tree : GetRandomTree(kinds)) {
        // Trees without a material are skipped, so the order can have fewer rows than kinds. Rows
        // can also share a material, when draws repeat or two trees yield the same one.
        if (!tree || !tree->defaultBranch) continue;
        task.lis_PropCountData.push_back(
            {Equation::OrderQuantity(level->i_PlayerLevel), tree->defaultBranch->key});
    }
    // An order without rows would ask for nothing, so none is returned when every drawn tree was
    // skipped.
    if (task.lis_PropCountData.empty()) {
        engine::Log::Error("DataManager: no tree with a material is unlocked at level " +
                           std::to_string(playerLevel) + ", so no order can be made");
        return std::nullopt;
    }
    // Reached only with a complete order; the early returns above do not clear the flag.
    b_newTree = false;
    return task;
}

}  // namespace grove
