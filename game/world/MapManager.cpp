/*
 * Runs the map: it restores saved trees and drops, grows trees over time, splits harvested ones
 * into drops and answers queries for the nearest. InitMap has to be called with the player to
 * start all this. Each object created gets a handle from a running index, and its saved record
 * carries the same number, so the Clean methods can remove both. Changes to the saved lists only
 * mark them as unsaved, and they are written together before the next commit of the preferences.
 */
#include "game/world/MapManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/SoundManager.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/PoolManager.h"
#include "game/base/SKUtils.h"
#include "game/base/SKUtilsStore.h"
#include "game/config/BranchTemplate.h"
#include "game/config/DrawTemplate.h"
#include "game/config/GameSetting.h"
#include "game/config/PlayerLevelTemplate.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/DataManager.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/rules/Statistics.h"
#include "game/save/Archives.h"
#include "game/ui/UIManager.h"
#include "game/world/Branch.h"
#include "game/world/Buff.h"
#include "game/world/Drawing.h"
#include "game/world/EquipProb.h"
#include "game/world/GameMap.h"
#include "game/world/MapPanel.h"
#include "game/world/PlayerMove.h"
#include "game/world/PlayerUpwardProp.h"
#include "game/world/Tree.h"
#include "game/world/WorldLinks.h"

namespace grove {

// ---- saved records

MapManager::SaveData::SaveData(const TreeTemplate& temp, glm::vec3 position, double handle)
    : tempKey(temp.key), pos(position), index(handle) {}
MapManager::SaveData::SaveData(const BranchTemplate& temp, glm::vec3 position, double handle)
    : tempKey(temp.key), pos(position), index(handle) {}
MapManager::SaveData::SaveData(const DrawTemplate& temp, glm::vec3 position, double handle)
    : tempKey(temp.key), pos(position), index(handle) {}

void to_json(nlohmann::json& j, const MapManager::SaveData& data) {
    j = nlohmann::json{{"tempKey", data.tempKey},
                       {"pos", {{"x", data.pos.x}, {"y", data.pos.y}, {"z", data.pos.z}}},
                       {"index", data.index}};
}

// Unknown members are ignored; a record without a key text or a ground position throws and is
// left out by the list loader.
void from_json(const nlohmann::json& j, MapManager::SaveData& data) {
    data.tempKey = j.at("tempKey").get<std::string>();
    const nlohmann::json& pos = j.at("pos");
    data.pos.x = pos.at("x").get<float>();
    data.pos.y = pos.contains("y") ? pos.at("y").get<float>() : 0.0f;
    data.pos.z = pos.at("z").get<float>();
    // A missing handle may become 0, because loading gives each record a new one.
    data.index = j.contains("index") && j.at("index").is_number() ? j.at("index").get<double>() : 0.0;
}

// ---- start

PlayerMove* MapManager::Player() const {
    return player_.get();
}

void MapManager::Awake() {
    // A static initializer runs once per process, so the reset hook is registered once however
    // many managers awake.
    static const bool registered = [] {
        engine::Statics::OnReset([] { sCurrent.Reset(); });
        return true;
    }();
    (void)registered;
    sCurrent = this;
    // Fills the cached row at once; the callback below refreshes it only when the level record
    // changes.
    RefreshLevelRow();
    Archives::AddCallback(ArchivesType::PlayerLevel, Listener(this, &MapManager::RefreshLevelRow));
}

void MapManager::RefreshLevelRow() {
    levelRow_ = PlayerLevelManager::GetPlayerLevelData();
}

void MapManager::InitMap(PlayerMove* player) {
    player_ = player;
    if (engine::Camera* camera = CM_Follow.get()) {
        engine::Transform* target = player ? player->transform() : nullptr;
        camera->lookAt = target;
        camera->follow = target;
        camera->SnapToTargets();
    }
    std::string path = std::string(EnumName(DataManager::Instance().objPath)) + "/GameMap";
    if (PoolManager* pool = PoolManager::Instance())
        if (engine::GameObject* map = pool->CreatePool(path, PoolType::ObjPath, tran_MapParent.get()))
            sGameMap = map->GetComponent<GameMap>();
    // The panel is opened before the data is loaded, since InitMapData sends it the tree count.
    InitMapPanel();
    InitMapData();
    // Sets the waiting time that the growth routine started below reads first.
    UpdateBuff();
    // The flag keeps a repeated InitMap from adding the buff listener twice, and tells OnDestroy
    // whether there is one to remove.
    if (!buffListening_) {
        Buff::AddCallback(BuffType::RapidBushes, Listener(this, &MapManager::UpdateBuff));
        buffListening_ = true;
    }
    StartCoroutine(GrowthRoutine());
}

void MapManager::InitMapPanel() {
    engine::GameObject* canvas = engine::SceneManager::Find("UICanva/Canvas");
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    mapPanel = ui->Open<MapPanel>("UI/Prefabs/MapPanel", canvas ? canvas->transform() : nullptr, {},
                                  UIManager::OpenType::None, 0.3f);
    if (MapPanel* panel = mapPanel.get()) {
        // The listener holds a checked reference, so a count change after the panel is gone does
        // nothing.
        engine::Ref<MapPanel> ref(panel);
        ED_OnTreeCountChange.Add(engine::ListenerKey::Of(panel, &MapPanel::UpdateCount), [ref](int count) {
            if (ref) ref->UpdateCount(count);
        });
    }
}

void MapManager::InitMapData() {
    auto level = PlayerLevelManager::GetPlayerLevelData();
    // Remembers the size applied, which MapLevelUp compares with the new one. Without a level row
    // the map has size 0.
    mapSize = level ? level->i_MapSize : 0.0f;
    if (GameMap* map = sGameMap.get()) {
        if (engine::Transform* ground = map->tran_Map.get()) ground->SetLocalScale(glm::vec3(mapSize));
        if (engine::Transform* size = map->tran_Size.get()) size->SetLocalScale(glm::vec3(mapSize));
    }
    LoadSave();
    if (MapPanel* panel = mapPanel.get()) panel->UpdateCount(TreeCount());
}

void MapManager::LoadSave() {
    LoadTerr();
    LoadBranch();
    LoadDrawing();
}

// Reads the stored list and returns the records that can be put on the map, in their stored order.
// Unknown kinds and bad positions are left out first, so they don't use up the limit.
std::vector<MapManager::SaveData> MapManager::LoadPlaceable(
    const char* key, const char* what, const std::function<bool(const std::string&)>& known,
    size_t limit) const {
    std::vector<SaveData> placeable;
    float h = HalfSide();
    for (SaveData& data : SKUtils::JsonLoadList<SaveData>(key, kMaxSavedRecords)) {
        if (!known(data.tempKey)) {
            engine::Log::Warning(std::string("MapManager: a saved ") + what + " of the unknown kind \"" +
                                 data.tempKey + "\" is dropped");
            continue;
        }
        // Tested before the clamping, because std::clamp lets a NaN through and would turn an
        // infinite value into a border position.
        if (!std::isfinite(data.pos.x) || !std::isfinite(data.pos.z)) {
            engine::Log::Warning(std::string("MapManager: a saved ") + what +
                                 " without a position is dropped");
            continue;
        }
        // Everything rests on the ground inside the map, where the character can reach it.
        data.pos = {std::clamp(data.pos.x, -h, h), 0.0f, std::clamp(data.pos.z, -h, h)};
        placeable.push_back(std::move(data));
    }
    // The front of the list survives: 5 placeable records with a limit of 3 keep the first 3.
    if (placeable.size() > limit) {
        SKUtils::detail::ReportTrimmed(key, placeable.size(), limit);
        placeable.resize(limit);
    }
    return placeable;
}

void MapManager::LoadTerr() {
    // Counter and list start empty because CreateTree adds each restored tree again under a new
    // handle. The records come from the stored text, so clearing the list loses none.
    indexTree = 0;
    lis_SaveTreeData.clear();
    // Negative capacities are raised to 0 before the cast, as -1 would become a huge unsigned
    // number and lift the limit.
    size_t cap = std::min(static_cast<size_t>(std::max(TreeCap(), 0)), kMaxSavedTrees);
    auto saved = LoadPlaceable(
        str_SaveTreeData, "tree", [](const std::string& k) { return TreeTemplate::Tem(k) != nullptr; }, cap);
    // While this is set, AddTree doesn't ask for a save, so a half-restored list is never marked
    // for writing.
    loading_ = true;
    for (const SaveData& data : saved)
        CreateTree(TreeTemplate::Tem(data.tempKey), MoveType::None, data.pos, {1, 1, 1});
    loading_ = false;
    // One save at the end stores the new handles and drops the records that were refused.
    SaveTree();
}

void MapManager::LoadBranch() {
    indexBranch = 0;
    lis_SaveBranchData.clear();
    // Unlike the trees, drops have a fixed limit that doesn't depend on the player's level.
    auto saved = LoadPlaceable(
        str_SaveBranchData, "material drop",
        [](const std::string& k) { return BranchTemplate::Tem(k) != nullptr; }, kMaxSavedDrops);
    loading_ = true;
    for (const SaveData& data : saved)
        CreateBranch(BranchTemplate::Tem(data.tempKey), {0, 0, 0}, MoveType::None, data.pos);
    loading_ = false;
    SaveBranch();
}

void MapManager::LoadDrawing() {
    indexDrawing = 0;
    lis_SaveDrawingData.clear();
    auto saved = LoadPlaceable(
        str_SaveDrawingData, "blueprint drop",
        [](const std::string& k) { return DrawTemplate::Tem(k) != nullptr; }, kMaxSavedBlueprints);
    loading_ = true;
    // With MoveType::None the start point isn't used: the drop lies at its saved place and is
    // collectable at once.
    for (const SaveData& data : saved)
        CreateDrawing(DrawTemplate::Tem(data.tempKey), {0, 0, 0}, MoveType::None, data.pos);
    loading_ = false;
    SaveDrawing();
}

// ---- growth

float MapManager::GrowthInterval() const {
    // The buff halves the interval, for example from 6 seconds to 3.
    return Buff::IsActive(BuffType::RapidBushes) ? createTreeInterval * 0.5f : createTreeInterval;
}

void MapManager::UpdateBuff() {
    // The growth routine reads waitFor anew for each wait, so a change of the buff counts from the
    // next wait at the latest.
    waitFor = engine::WaitForSeconds{GrowthInterval()};
}

engine::Coroutine MapManager::GrowthRoutine() {
    // Waits once before the loop, so that opening the map doesn't bring a tree immediately.
    co_await waitFor;
    while (true) {
        Tree* tree = CreateTree();
        // The second tree passes the capacity check on its own: with one place left, the first
        // takes it and this call does nothing.
        if (Buff::IsActive(BuffType::DoubleSeeds)) CreateTree();
        // On a full map no tree comes and the panel's countdown isn't started, but the routine
        // keeps trying after each wait.
        if (tree)
            if (MapPanel* panel = mapPanel.get()) panel->StartTimeDown(GrowthInterval());
        co_await waitFor;
    }
}

int MapManager::TreeCap() {
    const MapManager* map = Current();
    const PlayerLevelTemplate* level = map ? map->LevelRow() : PlayerLevelManager::GetPlayerLevelData().get();
    // Without a level row the capacity is 0, which stops all growth.
    return level ? level->i_Capacitylncreased : 0;
}

Tree* MapManager::CreateTree() {
    if (TreeCount() >= TreeCap()) return nullptr;
    DataManager& data = DataManager::Instance();
    auto kind = data.GetRandomTree();
    if (!kind) return nullptr;
    // The tree scales in at a random place on the map; the last argument is handed to Init as its
    // target scale.
    return CreateTree(kind, MoveType::DOScale, data.GetMapRandom(), {1, 1, 1});
}

bool MapManager::CreateTreeOffline() {
    if (TreeCount() >= TreeCap()) return false;
    CreateTree();
    // Reports that there was room, not that a tree was made: the result is also true when no kind
    // could be chosen.
    return true;
}

void MapManager::OfflineCreateTree(double time) {
    double interval = createTreeInterval;
    // An interval of 0 or less would never use up the time and keep the loop below running.
    if (interval <= 0) return;
    // 25 seconds at an interval of 10 give two trees, and the remaining 5 seconds are dropped. The
    // plain interval counts here, without the RapidBushes buff.
    while (time >= interval) {
        time -= interval;
        // A full map ends the loop early, so a long absence doesn't run through all its intervals
        // in vain.
        if (!CreateTreeOffline()) break;
    }
}

Tree* MapManager::CreateTree(std::shared_ptr<TreeTemplate> treeData, MoveType moveType, glm::vec3 pos,
                             glm::vec3 to) {
    if (!treeData) return nullptr;
    PoolManager* pool = PoolManager::Instance();
    engine::GameObject* go = pool ? pool->CreatePool("tree", PoolType::ObjPath, nullptr) : nullptr;
    Tree* tree = go ? go->GetComponent<Tree>() : nullptr;
    // Up to here nothing has been recorded, so a failed creation leaves neither a record nor a
    // used handle.
    if (!tree) return nullptr;
    if (engine::Transform* model = tree->tran_model.get()) {
        // Turn and tilt are drawn anew each time and aren't saved, so a restored tree can stand
        // differently than before.
        float a = static_cast<float>(engine::Random::Range(-180, 180));
        float b = static_cast<float>(treeData->RandomAngle());
        model->SetEulerAngles({0, a, b});
    }
    tree->transform()->SetPosition(pos);
    tree->SetTempData(treeData);
    // Has to read the index before AddTree advances it, or the tree and its record would carry
    // different handles.
    tree->indexSave = indexTree;
    tree->Init(moveType, to);
    liveTrees_.emplace_back(tree);
    AddTree(SaveData(*treeData, pos, indexTree));
    // Raised last, when the live list and the saved list both hold the new tree.
    ED_OnTreeCountChange.Invoke(TreeCount());
    return tree;
}

Branch* MapManager::CreateBranch(std::shared_ptr<BranchTemplate> branchTemp, glm::vec3 fromPos,
                                 MoveType moveType, glm::vec3 toPos) {
    if (!branchTemp) return nullptr;
    PoolManager* pool = PoolManager::Instance();
    engine::GameObject* go = pool ? pool->CreatePool("branch", PoolType::ObjPath, nullptr) : nullptr;
    Branch* branch = go ? go->GetComponent<Branch>() : nullptr;
    if (!branch) return nullptr;
    branch->SetBranchTemp(branchTemp);
    branch->SetData(indexBranch);
    branch->Init(fromPos, moveType, toPos);
    liveBranches_.emplace_back(branch);
    // Records the landing point and not the start, so a drop saved in mid-hop is restored where it
    // would have landed.
    AddBranch(SaveData(*branchTemp, toPos, indexBranch));
    return branch;
}

Drawing* MapManager::CreateDrawing(std::shared_ptr<DrawTemplate> temp, glm::vec3 fromPos, MoveType moveType,
                                   glm::vec3 toPos) {
    if (!temp) return nullptr;
    PoolManager* pool = PoolManager::Instance();
    engine::GameObject* go = pool ? pool->CreatePool("Drawing", PoolType::ObjPath, nullptr) : nullptr;
    Drawing* drawing = go ? go->GetComponent<Drawing>() : nullptr;
    if (!drawing) return nullptr;
    drawing->SetDrawTemp(temp);
    // A reused object may still hold another amount, and the saved record has no field for one.
    drawing->count = 1;
    // Has to come before Init: SetData switches the colliders off, while Init with MoveType::None
    // ripens the drop and switches them on. The other way round a restored drop could not be
    // collected.
    drawing->SetData(indexDrawing);
    drawing->Init(fromPos, moveType, toPos);
    liveDrawings_.emplace_back(drawing);
    AddDrawing(SaveData(*temp, toPos, indexDrawing));
    return drawing;
}

// ---- the saved lists

void MapManager::AddTree(SaveData data) {
    lis_SaveTreeData.push_back(std::move(data));
    // Advances after the record is stored, so the next object gets a number not yet used since
    // loading.
    indexTree += 1;
    if (!loading_) SaveTree();
}

void MapManager::AddBranch(SaveData data) {
    lis_SaveBranchData.push_back(std::move(data));
    indexBranch += 1;
    if (!loading_) SaveBranch();
}

void MapManager::AddDrawing(SaveData data) {
    lis_SaveDrawingData.push_back(std::move(data));
    indexDrawing += 1;
    if (!loading_) SaveDrawing();
}

namespace {

// Removes the first record with the handle; true when there was one.
bool RemoveRecord(std::vector<MapManager::SaveData>& list, double index) {
    // Comparing doubles exactly works here, as handles are whole numbers counted up from 0 and
    // copied unchanged.
    auto it = std::find_if(list.begin(), list.end(), [index](const auto& d) { return d.index == index; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

template <class T>
void ForgetLive(std::vector<engine::Ref<T>>& live, double index) {
    // Also sweeps out references whose object no longer exists, so the list doesn't collect dead
    // entries.
    std::erase_if(live, [index](const engine::Ref<T>& ref) { return !ref || ref->indexSave == index; });
}

}  // namespace

void MapManager::CleanTree(double index) {
    ForgetLive(liveTrees_, index);
    // A second call with the same handle finds no record and therefore neither saves nor raises
    // the event again.
    if (!RemoveRecord(lis_SaveTreeData, index)) return;
    SaveTree();
    ED_OnTreeCountChange.Invoke(TreeCount());
}

void MapManager::CleanBranch(double index) {
    ForgetLive(liveBranches_, index);
    if (RemoveRecord(lis_SaveBranchData, index)) SaveBranch();
}

void MapManager::CleanDrawing(double index) {
    // Drawing::Pickup calls this at the contact, so a blueprint leaves the queries while it is
    // still gliding to the character.
    ForgetLive(liveDrawings_, index);
    if (RemoveRecord(lis_SaveDrawingData, index)) SaveDrawing();
}

namespace {
// One bit per list, so several can wait in one number: trees and branches together are 3.
enum SavedList : unsigned { kSavedTrees = 1, kSavedBranches = 2, kSavedDrawings = 4 };
}  // namespace

void MapManager::SaveTree() {
    SaveLists(kSavedTrees);
}
void MapManager::SaveBranch() {
    SaveLists(kSavedBranches);
}
void MapManager::SaveDrawing() {
    SaveLists(kSavedDrawings);
}

void MapManager::SaveLists(unsigned lists) {
    // A harvest changes the drops list once per drop and a pick-up once more: the whole list's
    // text is made once, as the frame's writes are committed together with the stack's counts.
    bool waiting = unsaved_ != 0;
    // The bit is added even when a write is already waiting. If a tree change registered the
    // callback with 1, a following drop makes it 3 and the same callback writes both lists.
    unsaved_ |= lists;
    if (waiting) return;
    engine::PlayerPrefs::BeforeCommit([map = engine::Ref<MapManager>(this)] {
        if (MapManager* m = map.get()) m->WriteUnsaved();
    });
}

void MapManager::WriteUnsaved() {
    // Clears the marks before writing, so a later change registers a new callback, and a second
    // call without changes writes nothing.
    unsigned lists = std::exchange(unsaved_, 0u);
    if (lists & kSavedTrees) treeSaver_.Save(str_SaveTreeData, lis_SaveTreeData);
    if (lists & kSavedBranches) branchSaver_.Save(str_SaveBranchData, lis_SaveBranchData);
    if (lists & kSavedDrawings) drawingSaver_.Save(str_SaveDrawingData, lis_SaveDrawingData);
}

// ---- harvest

void MapManager::TreeSplit(Tree& tree) {
    const auto& temp = tree.TempData();
    if (!temp) return;
    Statistics::Add(Statistic::TreesHarvested, 1);
    glm::vec3 from = tree.transform()->position();
    DataManager& data = DataManager::Instance();
    auto throwOut = [&](const std::shared_ptr<BranchTemplate>& branch) {
        if (!branch) return;
        // The material's level is the number of drops: level 3 throws out three, level 0 none, and
        // kMaxDropsPerKind is the ceiling.
        int n = std::clamp(DataManager::GetBranchLevel(branch->branchType), 0, kMaxDropsPerKind);
        for (int i = 0; i < n; ++i) CreateBranch(branch, from, MoveType::DOMove, data.GetBranchRandom(from));
    };
    // The empty list is ruled out before one is picked from it. What this throws out comes in
    // addition to the default material.
    if (SKUtils::Random(static_cast<float>(GameSetting::Instance().randomBranch)) &&
        !temp->randomBranch.empty())
        throwOut(SKUtils::Random(temp->randomBranch));
    throwOut(temp->defaultBranch);
    RandomDrawing(from);
    // This unit skips the ground: it goes onto the stack without a drop or a saved record.
    if (EquipProbGettingExtraMaterial* extra = EquipProbGettingExtraMaterial::Instance.get())
        if (extra->RandomProb() && temp->defaultBranch)
            if (PlayerUpwardProp* stack = PlayerUpwardProp::Instance.get())
                stack->AddToUpward(temp->defaultBranch->branchType);
}

void MapManager::RandomDrawing(glm::vec3 pos) {
    EquipProbDrawDropChance* chance = EquipProbDrawDropChance::Instance.get();
    if (!chance || !chance->DropDraw()) return;
    // Until the equipment screen is unlocked, a lucky roll still gives no blueprint.
    if (PlayerLevelManager::GetPlayerLevel() < WorldLinks::EquipScreenUnlockLevel()) return;
    auto kind = SKUtils::Random(DrawTemplate::Lis());
    if (kind) CreateDrawing(kind, pos, MoveType::DOMove, DataManager::Instance().GetBranchRandom(pos));
}

// ---- level-up

void MapManager::MapLevelUp() {
    // Asks for the level afresh instead of using levelRow_, so the result doesn't depend on
    // whether RefreshLevelRow was called first.
    auto level = PlayerLevelManager::GetPlayerLevelData();
    if (!level) return;
    float s = level->i_MapSize;
    // A level that leaves the size alone ends here, without effect, sound or guide.
    if (s == mapSize) return;
    mapSize = s;
    if (GameMap* map = sGameMap.get()) {
        // The markers jump to the new size at once, and GameMap::Update brings the border pieces
        // after them; the ground takes half a second to catch up.
        if (engine::Transform* size = map->tran_Size.get()) size->SetLocalScale(glm::vec3(s));
        if (engine::Transform* ground = map->tran_Map.get()) {
            // Two level-ups in quick succession would otherwise leave two tweens setting the same
            // scale.
            engine::Tweens::Kill(ground);
            engine::Tween grow = engine::Tweens::Scale(ground, glm::vec3(s), 0.5f).SetTarget(ground);
            if (!animCurve.empty()) grow.SetEase(animCurve);
        }
        if (engine::ParticleSystem* particles = map->ps_levelUp.get()) particles->Play();
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect("map_expand");
    if (MapPanel* panel = mapPanel.get()) panel->UpdateCount(TreeCount());
    if (!GamePlayerPrefs::GetBool("UpgradeItem")) {
        if (PlayerLevelManager::GetPlayerLevel() == 2)
            WorldLinks::StartUpgradeGuide();
        else
            Archives::AddArchiveCount(ArchivesType::Guide, 2, "null");
    }
}

// ---- queries

std::vector<Tree*> MapManager::Trees() const {
    // Plain pointers for immediate use: a tree may go back to the pool later. Objects already
    // inactive are left out.
    std::vector<Tree*> out;
    out.reserve(liveTrees_.size());
    for (const auto& ref : liveTrees_)
        if (Tree* t = ref.get(); t && t->gameObject()->activeInHierarchy()) out.push_back(t);
    return out;
}

int MapManager::RipeTreeCount() const {
    int ripe = 0;
    // Applies the same filter as Trees but counts directly, without building a list.
    for (const auto& ref : liveTrees_)
        if (Tree* t = ref.get(); t && t->b_ripe && t->gameObject()->activeInHierarchy()) ++ripe;
    return ripe;
}

std::vector<DropItem*> MapManager::Drops() const {
    std::vector<DropItem*> out;
    out.reserve(liveBranches_.size() + liveDrawings_.size());
    // Materials come before blueprints, so NearestRipeDrop prefers a material at equal distance.
    for (const auto& ref : liveBranches_)
        if (Branch* b = ref.get(); b && b->gameObject()->activeInHierarchy()) out.push_back(b);
    for (const auto& ref : liveDrawings_)
        if (Drawing* d = ref.get(); d && d->gameObject()->activeInHierarchy()) out.push_back(d);
    return out;
}

namespace {
float GroundDistance2(glm::vec3 a, glm::vec3 b) {
    // Height is ignored and the root left out, which doesn't change the order: offsets of 3 and 4
    // give 25.
    glm::vec2 d{a.x - b.x, a.z - b.z};
    return glm::dot(d, d);
}
}  // namespace

Tree* MapManager::NearestRipeTree(glm::vec3 from) const {
    Tree* best = nullptr;
    float bestD = 0;
    for (Tree* t : Trees()) {
        if (!t->b_ripe) continue;
        float d = GroundDistance2(t->transform()->position(), from);
        // The test for `best` makes the first ripe tree count whatever bestD holds; after that
        // only a smaller distance wins, so a tie keeps the earlier tree.
        if (!best || d < bestD) best = t, bestD = d;
    }
    return best;
}

DropItem* MapManager::NearestRipeDrop(glm::vec3 from) const {
    DropItem* best = nullptr;
    float bestD = 0;
    for (DropItem* drop : Drops()) {
        // Drops still hopping aren't ripe yet and are passed over.
        if (!drop->b_ripe) continue;
        float d = GroundDistance2(drop->transform()->position(), from);
        if (!best || d < bestD) best = drop, bestD = d;
    }
    return best;
}

float MapManager::HalfSide() const {
    const PlayerLevelTemplate* level = LevelRow();
    // A map size of 10 with a unit of 2 gives 0.5 * 10 * 2 = 10, so positions run from -10 to 10.
    float h = level ? 0.5f * level->i_MapSize * DataManager::Instance().mapSizeUnit : 0.0f;
    // LoadPlaceable clamps between -h and h, and std::clamp is undefined when the lower bound is
    // above the upper. A result of 0 puts everything at the centre.
    return std::isfinite(h) ? std::max(h, 0.0f) : 0.0f;
}

void MapManager::Update() {
    // The key grows one tree at once, still within the capacity.
    if (engine::Input::GetKeyDown("q")) CreateTree();
}

void MapManager::OnDestroy() {
    // Written here because the waiting callback holds a checked reference and does nothing once
    // the manager is gone.
    WriteUnsaved();
    Archives::RemoveCallback(ArchivesType::PlayerLevel,
                             engine::ListenerKey::Of(this, &MapManager::RefreshLevelRow));
    if (buffListening_)
        Buff::RemoveCallback(BuffType::RapidBushes, engine::ListenerKey::Of(this, &MapManager::UpdateBuff));
    buffListening_ = false;
}

void MapManager::RemapRefs(const engine::CloneMap& map) {
    map.Remap(tran_MapParent);
    map.Remap(CM_Follow);
    map.Remap(sGameMap);
    map.Remap(mapPanel);
    map.Remap(player_);
}

}  // namespace grove
