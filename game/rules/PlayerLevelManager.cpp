/*
 * Reads the player level from the archive, finds its table row and raises the level up to the
 * table's highest. LevelUp changes only the archive; GetPlayerLevelData compares its kept row with
 * the stored level on each call, so a level-up needs no extra refresh.
 */
#include "game/rules/PlayerLevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/config/PlayerLevelTemplate.h"
#include "game/save/Archives.h"

namespace grove {
namespace {

std::shared_ptr<PlayerLevelTemplate>& Cached() {
    static std::shared_ptr<PlayerLevelTemplate> levelData;
    static const bool registered = [] {
        engine::Statics::OnReset([] { levelData.reset(); });
        return true;
    }();
    (void)registered;
    return levelData;
}

}  // namespace

int PlayerLevelManager::GetPlayerLevel() {
    return Archives::GetArchiveCount(ArchivesType::PlayerLevel, 1);
}

std::shared_ptr<PlayerLevelTemplate> PlayerLevelManager::GetPlayerLevelData() {
    int level = GetPlayerLevel();
    auto& cached = Cached();
    if (!cached || cached->i_PlayerLevel != level) cached = RowForLevel(level);
    return cached;
}

// An exact row wins, else the highest row not above the level, in whatever order the rows stand.
// With rows 1, 2 and 5, level 4 reads row 2, level 9 row 5 and level 0 the first row.
std::shared_ptr<PlayerLevelTemplate> PlayerLevelManager::RowForLevel(int level) {
    if (auto row = PlayerLevelTemplate::Tem(level)) return row;
    const auto& rows = PlayerLevelTemplate::Dic();
    if (rows.empty()) return nullptr;
    std::shared_ptr<PlayerLevelTemplate> best;
    for (const auto& row : rows)
        if (row->i_PlayerLevel <= level && (!best || row->i_PlayerLevel > best->i_PlayerLevel)) best = row;
    return best ? best : rows.InOrder().front();
}

int PlayerLevelManager::GetMaxLevel() {
    int highest = 0;
    for (const auto& row : PlayerLevelTemplate::Dic()) highest = std::max(highest, row->i_PlayerLevel);
    return highest;
}

bool PlayerLevelManager::LevelUp() {
    // An empty table has 0 as its highest level, which a level of 1 already exceeds, so nothing
    // levels up.
    if (IsMaxLevel()) {
        engine::Log::Warning("PlayerLevelManager: level " + std::to_string(GetPlayerLevel()) +
                             " is the highest level; no level-up");
        return false;
    }
    Archives::AddArchiveCount(ArchivesType::PlayerLevel, 1, "null");
    return true;
}

}  // namespace grove
