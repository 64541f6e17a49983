#pragma once
#include <memory>

namespace grove {

struct PlayerLevelTemplate;

// The player level (archive family PlayerLevel) and its table row. The last table row is the cap:
// the level never rises past it and every level above it reads that row.
class PlayerLevelManager {
  public:
    static int GetPlayerLevel();
    // The row of the current level, kept until the level changes. Null only for an empty table.
    static std::shared_ptr<PlayerLevelTemplate> GetPlayerLevelData();
    // One level up; false (and nothing changes) at the cap.
    static bool LevelUp();

    // The highest level of the table (0 for an empty table).
    static int GetMaxLevel();
    static bool IsMaxLevel() { return GetPlayerLevel() >= GetMaxLevel(); }
    // The row of `level`, or of the nearest level below it, or the first row.
    static std::shared_ptr<PlayerLevelTemplate> RowForLevel(int level);
};

}  // namespace grove
