/*
 * Counts what happens during a run by listening to game events, and reads other figures straight
 * from the rule classes when asked. Follow attaches the listeners, so harvests, purchases and
 * level-ups count only from its first call onward. The counters live in one shared State that the
 * listeners fetch through Stats each time they fire.
 */
#include "game/bot/RunStats.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "game/rules/GoldPurchase.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/save/Archives.h"
#include "game/save/LargeNumberController.h"
#include "game/rules/EquipManager.h"
#include "game/rules/SignInRules.h"
#include "game/rules/TaskRules.h"
#include "game/world/MapManager.h"

namespace grove {
namespace {
struct State {
    engine::Ref<MapManager> map;
    int lastCount = 0;
    int harvested = 0;
    bool following = false;
    int purchases = 0;
    Scientific spent = LargeNumberController::Create();
    int level = 0;
};

std::string Now() {
    return std::to_string(static_cast<int>(engine::Time::timeAsDouble()));
}
State& Stats() {
    static State state;
    // The static initialiser registers the reset handler once. A reset also clears following and
    // map, so the next Follow attaches again.
    static const bool registered = [] {
        engine::Statics::OnReset([] { state = State{}; });
        return true;
    }();
    (void)registered;
    return state;
}
}  // namespace

void RunStats::Follow() {
    MapManager* map = MapManager::Current();
    State& s = Stats();
    // Purchase and level listeners do not depend on a map, so they are attached even before one
    // exists.
    if (!s.following) {
        s.following = true;
        s.level = PlayerLevelManager::GetPlayerLevel();
        GoldPurchase::OnBought().Add([](const Scientific& price) {
            State& st = Stats();
            ++st.purchases;
            LargeNumberController::AddBalance(st.spent, price);
            engine::Log::Info("RunStats: purchase " + std::to_string(st.purchases) + " at " + Now() +
                              " s for " + std::to_string(price.GetDouble()) + " gold");
        });
        Archives::AddCallback(
            ArchivesType::PlayerLevel, Listener([] {
                State& st = Stats();
                int level = PlayerLevelManager::GetPlayerLevel();
                // The callback can come without a new level; only a change is logged.
                if (level == st.level) return;
                st.level = level;
                engine::Log::Info("RunStats: level " + std::to_string(level) + " at " + Now() + " s");
            }));
    }
    if (!map || s.map.get() == map) return;
    s.map = map;
    // The starting count is the baseline, so trees already gone are not counted as harvested.
    s.lastCount = static_cast<int>(map->Trees().size());
    map->ED_OnTreeCountChange.Add([](int count) {
        State& st = Stats();
        // Growth only moves the baseline: going 20, 17, 19, 18 adds 3, nothing and 1, which makes
        // 4 harvested.
        if (count < st.lastCount) st.harvested += st.lastCount - count;
        st.lastCount = count;
    });
}

int RunStats::Harvested() {
    return Stats().harvested;
}

int RunStats::Purchases() {
    return Stats().purchases;
}

Scientific RunStats::GoldSpent() {
    return Stats().spent;
}

int RunStats::Equipment() {
    EquipManager* equip = EquipManager::Instance();
    return equip ? static_cast<int>(equip->GetEquipAll().size()) : 0;
}

int RunStats::Worn() {
    EquipManager* equip = EquipManager::Instance();
    return equip ? equip->UseingCount() : 0;
}

int RunStats::Trees() {
    MapManager* map = MapManager::Current();
    return map ? static_cast<int>(map->Trees().size()) : 0;
}

int RunStats::TasksClaimed() {
    return TaskRules::ClaimedThisRun();
}

int RunStats::SignInDays() {
    return SignInRules::ClaimedDays();
}

}  // namespace grove
