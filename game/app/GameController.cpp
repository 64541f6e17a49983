#include "game/app/GameController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/SoundManager.h"
#include "game/base/GamePause.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/PoolManager.h"
#include "game/base/TimeManager.h"
#include "game/goals/TaskController.h"
#include "game/rules/DataManager.h"
#include "game/rules/EquipManager.h"
#include "game/rules/GameManager.h"
#include "game/ui/GuidePanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/SaveNoticePanel.h"
#include "game/ui/UIManager.h"
#include "game/world/MapManager.h"
#include "game/world/PlayerMove.h"

namespace grove {
namespace {
// The folder of the model variant that the game data picks.
std::string ObjPathName() {
    return std::string(EnumName(DataManager::Instance().objPath));
}
}  // namespace

void GameController::Awake() {
    Instance = this;
    // Each must exist before anything below: their creation loads the countdowns,
    // the game state and the equipment.
    if (!TimeManager::Instance()) engine::Log::Error("GameController: TimeManager missing");
    GameManager::Inst();
    if (!EquipManager::Instance()) engine::Log::Error("GameController: EquipManager missing");
    if (guidePanel) guidePanel->Init();
    InitPlayer();
    if (mapManager) mapManager->InitMap(playerMove.get());
    InitGameUI();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBackground("background", 0.3f);
}

void GameController::InitPlayer() {
    std::string path = ObjPathName() + "/player@skin Variant";
    engine::GameObject* player = PoolManager::Instance()->CreatePool(path, PoolType::ObjPath, nullptr);
    if (player) playerMove = player->GetComponent<PlayerMove>();
}

void GameController::InitGameUI() {
    engine::GameObject* canvas = engine::SceneManager::Find("UICanva/Canvas");
    engine::Transform* parent = canvas ? canvas->transform() : nullptr;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Open<MainPanel>("UI/Prefabs/MainPanel", parent, {}, UIManager::OpenType::FadeIn, 0.3f);
    ui->Open<TaskController>("UI/Prefabs/" + ObjPathName() + "/TaskController", parent, {},
                             UIManager::OpenType::FadeIn, 0.3f);
}

void GameController::Update() {
    SaveNoticePanel::Watch();
    if (engine::Input::GetKeyDown("x")) {
        if (EquipManager* equip = EquipManager::Instance()) equip->LogErrorCount();
    }
}

void GameController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        GamePlayerPrefs::SetActionTimer(kOfflineKey, 0);
        // The player may not come back: what is committed is made durable now, off this thread.
        GamePlayerPrefs::SaveNow();
        GamePause::Add(PauseReason::Focus);
        return;
    }
    if (!GamePlayerPrefs::HasKey(kOfflineKey)) return;
    double elapsed = GamePlayerPrefs::GetActionTimer(kOfflineKey, 0);
    GamePlayerPrefs::DeleteKey(kOfflineKey);
    engine::Log::Error(fmt::format("离线时间 ：{}", elapsed));
    GamePause::Remove(PauseReason::Focus);
    if (!mapManager) return;
    double interval = static_cast<double>(mapManager->createTreeInterval);
    // A zero interval would never end; nothing grows without a positive one.
    if (interval <= 0) return;
    while (elapsed >= interval) {
        elapsed -= interval;
        if (!mapManager->CreateTreeOffline()) break;
    }
}

void GameController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameController::RemapRefs(const engine::CloneMap& map) {
    map.Remap(mapManager);
    map.Remap(guidePanel);
    map.Remap(go_UIPlayerModel);
    map.Remap(playerMove);
}

}  // namespace grove
