#pragma once
#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "game/base/EnumInfo.h"
#include "game/config/TableEnums.h"
#include "game/config/TaskAwardData.h"
#include "game/config/TaskData.h"

namespace grove {

struct TreeTemplate;
struct FinishedTemplate;

// The model-variant folder of the scene objects; its member name is the folder name.
enum class ObjPath : int { ObjPath1 = 0, ObjPath2 = 1 };
template <>
struct EnumInfo<ObjPath> {
    static constexpr std::array<std::string_view, 2> names = {"ObjPath1", "ObjPath2"};
    static constexpr bool hasNone = false;
};

// Map and drop geometry, the trees and vehicles unlocked at the player level, material levels and
// new orders (data asset "DataManager").
class DataManager {
  public:
    ObjPath objPath = ObjPath::ObjPath1;
    bool b_GetBranch = true;  // whether ripe drops can be picked up at all
    float mapSizeUnit = 60;   // world length of one map unit
    float BranchRadius_Max = 5;
    float BranchRadius_Min = 4;
    glm::ivec2 rang_TaskCount{3, 9};  // not read
    float CampMaxLevel = 1;
    std::vector<TaskAwardData> lis_LevelUpPanelAwards;  // not read

    // Loaded on first use and kept; the unlock lists start empty each run.
    static DataManager& Instance();

    static int GetCampLevel() { return 1; }
    // A random point (x, 0, z) of the current map square.
    glm::vec3 GetMapRandom() const;
    // A landing point 4..5 (the drop radii) from `position`, inside the map.
    glm::vec3 GetBranchRandom(glm::vec3 position) const;

    void UpdateLevelUnlock();
    // Null / empty when no tree (vehicle) is unlocked.
    std::shared_ptr<TreeTemplate> GetRandomTree();
    // `count` trees drawn by the carried count of their material, without repetition until every
    // unlocked tree has been drawn.
    std::vector<std::shared_ptr<TreeTemplate>> GetRandomTree(int count);
    std::shared_ptr<FinishedTemplate> GetRandomFinished();
    std::shared_ptr<FinishedTemplate> GetFinishedLast();

    static int GetBranchLevel(BranchType branchType);
    int AddBranchLevel(BranchType branchType);

    // A new order for the current level; nothing (logged) when no tree or vehicle is unlocked.
    std::optional<TaskData> GetTask();

    const std::vector<std::shared_ptr<TreeTemplate>>& UnlockedTrees() const { return lis_RandomTree; }
    const std::vector<std::shared_ptr<FinishedTemplate>>& UnlockedFinished() const {
        return lis_RandomFinished;
    }

    // A drop landing point is redrawn at most this often, then clamped into the map.
    static constexpr int kBranchRandomTries = 32;

  private:
    float HalfMapSide() const;

    int playerLevel = -1;
    std::vector<std::shared_ptr<TreeTemplate>> lis_RandomTree;
    std::vector<std::shared_ptr<FinishedTemplate>> lis_RandomFinished;
    bool b_newTree = false;
};

}  // namespace grove
