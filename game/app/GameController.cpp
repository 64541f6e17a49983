#include "game/app/GameController.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/audio/SoundManager.h"
#include "game/base/GamePause.h"
#include "game/base/GamePlayerPrefs.h"
#include "game/base/PlayerOptions.h"
#include "game/base/PoolManager.h"
#include "game/base/TimeManager.h"
#include "game/goals/TaskController.h"
#include "game/goals/WelcomeBackPanel.h"
#include "game/rules/DataManager.h"
#include "game/rules/EquipManager.h"
#include "game/rules/GameManager.h"
#include "game/rules/Statistics.h"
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
    // The interface size the player chose.
    engine::Canvas::SetUserScale(PlayerOptions::UiScale());
    // Each must exist before anything below: their creation loads the countdowns,
    // the game state and the equipment.
    if (!TimeManager::Instance()) engine::Log::Error("GameController: TimeManager missing");
    GameManager::Inst();
    if (!EquipManager::Instance()) engine::Log::Error("GameController: EquipManager missing");
    if (guidePanel) guidePanel->Init();
    InitPlayer();
    if (mapManager) mapManager->InitMap(playerMove.get());
    // An absence stored by a run that ended out of focus (closed, or ended by the system in the
    // background) turns into trees now, as a regained focus would.
    ConvertAbsence();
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
    if (engine::FrameLoop::hasFocus()) Statistics::AddPlayTime(engine::Time::unscaledDeltaTime());
    if (engine::Input::GetKeyDown("x")) {
        if (EquipManager* equip = EquipManager::Instance()) equip->LogErrorCount();
    }
}

void GameController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        Statistics::Flush();
        GamePlayerPrefs::SetActionTimer(kOfflineKey, 0);
        // The player may not come back: what is committed is made durable now, off this thread.
        GamePlayerPrefs::SaveNow();
        GamePause::Add(PauseReason::Focus);
        return;
    }
    ConvertAbsence();
}

void GameController::ConvertAbsence() {
    if (!GamePlayerPrefs::HasKey(kOfflineKey)) return;
    double elapsed = GamePlayerPrefs::GetActionTimer(kOfflineKey, 0);
    GamePlayerPrefs::DeleteKey(kOfflineKey);
    engine::Log::Info(fmt::format("离线时间 ：{}", elapsed));
    GamePause::Remove(PauseReason::Focus);
    AbsenceReport report;
    report.back = engine::Clock::Now();
    // Within a century either way, so the time conversion cannot overflow.
    double span = std::clamp(elapsed, -3.2e9, 3.2e9);
    report.left = report.back - std::chrono::duration_cast<engine::Clock::time_point::duration>(
                                    std::chrono::duration<double>(span));
    report.seconds = elapsed;
    // A clock set back since the focus was lost gives a negative absence: nothing grows.
    if (elapsed < 0) engine::Log::Warning(fmt::format("The clock went back {} s while away", -elapsed));
    if (!mapManager) return;
    int before = mapManager->TreeCount();
    report.mapWasFull = before >= MapManager::TreeCap();
    double interval = static_cast<double>(mapManager->createTreeInterval);
    // A zero interval would never end; nothing grows without a positive one.
    while (interval > 0 && elapsed >= interval) {
        elapsed -= interval;
        if (!mapManager->CreateTreeOffline()) break;
    }
    report.treesGrown = mapManager->TreeCount() - before;
    report.mapIsFull = mapManager->TreeCount() >= MapManager::TreeCap();
    WelcomeBackPanel::ShowFor(report);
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
