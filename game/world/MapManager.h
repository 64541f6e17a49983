#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/base/Delegates.h"
#include "game/base/SKUtilsStore.h"
#include "game/world/MoveType.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace grove {

struct PlayerLevelTemplate;

class Branch;
class DropItem;
class Drawing;
class GameMap;
class MapPanel;
class PlayerMove;
class Tree;
struct BranchTemplate;
struct DrawTemplate;
struct TreeTemplate;

// The map: a square around the origin whose side grows with the player level. Trees grow on it
// one every createTreeInterval seconds up to the level's cap (and while the game was away);
// everything on it (trees, material drops, blueprint drops) is kept in three saved lists, in the
// order added, each record with a handle for its removal.
class MapManager : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(MapManager)

    // What lies on the map, as saved.
    struct SaveData {
        std::string tempKey;  // the table record's key
        glm::vec3 pos{0.0f};  // where it rests
        double index = 0;     // its handle (not stable across loads)

        SaveData() = default;
        bool operator==(const SaveData&) const = default;
        SaveData(const TreeTemplate& temp, glm::vec3 position, double handle);
        SaveData(const BranchTemplate& temp, glm::vec3 position, double handle);
        SaveData(const DrawTemplate& temp, glm::vec3 position, double handle);
    };

    static constexpr const char* str_SaveTreeData = "SaveTreeData";
    static constexpr const char* str_SaveBranchData = "SaveBranchData";
    static constexpr const char* str_SaveDrawingData = "SaveDrawingData";
    // Drops per material kind of one harvest at most, whatever the saved upgrade level says.
    static constexpr int kMaxDropsPerKind = 64;
    // Saved records read at most per list, and kept at most of each kind (trees also by the
    // level's cap): a save that holds more is cut rather than left unstartable.
    static constexpr size_t kMaxSavedRecords = 5000;
    static constexpr size_t kMaxSavedTrees = 500;
    static constexpr size_t kMaxSavedDrops = 3000;
    static constexpr size_t kMaxSavedBlueprints = 500;

    // World length of the map side per map-size unit.
    float mapDefaultSize = 10;
    // Seconds between two trees.
    float createTreeInterval = 0.8f;
    engine::Ref<engine::Transform> tran_MapParent;
    engine::Ref<engine::Camera> CM_Follow;
    // Easing of the map's growth.
    engine::AnimationCurve animCurve;
    engine::Ref<GameMap> sGameMap;
    // The number of trees after every tree added or removed.
    ED_Void_I ED_OnTreeCountChange;
    engine::Ref<MapPanel> mapPanel;
    float mapSize = 0;
    // The wait between two growth steps; read afresh at every wait.
    engine::WaitForSeconds waitFor{0.8f};
    std::vector<SaveData> lis_SaveTreeData;
    std::vector<SaveData> lis_SaveBranchData;
    std::vector<SaveData> lis_SaveDrawingData;
    double indexTree = 0;
    double indexBranch = 0;
    double indexDrawing = 0;

    // The map created last and still alive, or null.
    static MapManager* Current() { return sCurrent.get(); }
    // The row of the player's level, kept up to date by the level's change event (looking it up
    // reads the store); null without tables.
    const PlayerLevelTemplate* LevelRow() const { return levelRow_.get(); }
    // The character that InitMap was given, or null.
    PlayerMove* Player() const;

    void Awake() override;

    virtual void InitMap(PlayerMove* player);
    // One growth step: null when the map is full or the tree could not be made.
    Tree* CreateTree();
    // One tree grown while the game was away; false when the map is full.
    virtual bool CreateTreeOffline();
    // Growth steps for `time` seconds of absence.
    void OfflineCreateTree(double time);
    Tree* CreateTree(std::shared_ptr<TreeTemplate> treeData, MoveType moveType, glm::vec3 pos, glm::vec3 to);
    Branch* CreateBranch(std::shared_ptr<BranchTemplate> branchTemp, glm::vec3 fromPos, MoveType moveType,
                         glm::vec3 toPos);
    Drawing* CreateDrawing(std::shared_ptr<DrawTemplate> temp, glm::vec3 fromPos, MoveType moveType,
                           glm::vec3 toPos);

    void AddTree(SaveData data);
    void AddBranch(SaveData data);
    void AddDrawing(SaveData data);
    void CleanTree(double index);
    void CleanBranch(double index);
    void CleanDrawing(double index);
    // Each list is written when the store's open transaction commits (the frame's end), once
    // however often it changed; outside one, at once.
    void SaveTree();
    void SaveBranch();
    void SaveDrawing();

    // The drops of a harvested tree.
    void TreeSplit(Tree& tree);
    // Maybe throws a blueprint out at `pos`.
    void RandomDrawing(glm::vec3 pos);
    // Grows the map to the current level's size.
    virtual void MapLevelUp();
    // Rebuilds the growth wait from the buff state.
    void UpdateBuff();

    // ---- what is on the map (for the bot and the tests)
    // The most trees the current level allows.
    static int TreeCap();
    int TreeCount() const { return static_cast<int>(lis_SaveTreeData.size()); }
    // Live trees and drops still on the map (flying or landed, not yet collected).
    std::vector<Tree*> Trees() const;
    // Trees that a walk can shake now (grown, not being harvested).
    int RipeTreeCount() const;
    std::vector<DropItem*> Drops() const;
    // The ripe tree nearest to `from` on the ground, or null.
    Tree* NearestRipeTree(glm::vec3 from) const;
    // The collectable drop nearest to `from`, or null.
    DropItem* NearestRipeDrop(glm::vec3 from) const;
    // Half the side of the current map square in world units.
    float HalfSide() const;

    void Update() override;
    void OnDestroy() override;
    void RemapRefs(const engine::CloneMap& map) override;

  protected:
    engine::Ref<PlayerMove> player_;
    static inline engine::Ref<MapManager> sCurrent{};

  private:
    void RefreshLevelRow();
    engine::Coroutine GrowthRoutine();
    float GrowthInterval() const;
    void InitMapPanel();
    void InitMapData();
    void LoadSave();
    void LoadTerr();
    void LoadBranch();
    void LoadDrawing();
    // The saved list under `key` with every record that can be placed: its template known and
    // its position inside the map; the first `limit` of them.
    std::vector<SaveData> LoadPlaceable(const char* key, const char* what,
                                        const std::function<bool(const std::string&)>& known,
                                        size_t limit) const;

    std::vector<engine::Ref<Tree>> liveTrees_;
    std::vector<engine::Ref<Branch>> liveBranches_;
    std::vector<engine::Ref<Drawing>> liveDrawings_;
    // Lists changed since they were last written (bits of SavedList in the .cpp).
    void SaveLists(unsigned lists);
    void WriteUnsaved();
    // While loading, each list is written once at the end instead of after every record.
    bool loading_ = false;
    unsigned unsaved_ = 0;
    SKUtils::ListSaver<SaveData> treeSaver_, branchSaver_, drawingSaver_;
    bool buffListening_ = false;
    std::shared_ptr<PlayerLevelTemplate> levelRow_;
};

void to_json(nlohmann::json& j, const MapManager::SaveData& data);
void from_json(const nlohmann::json& j, MapManager::SaveData& data);

}  // namespace grove
