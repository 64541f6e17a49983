#include "game/bot/RunStats.h"

#include "engine/core/Statics.h"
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
};
State& Stats() {
    static State state;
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
    if (!map || s.map.get() == map) return;
    s.map = map;
    s.lastCount = static_cast<int>(map->Trees().size());
    map->ED_OnTreeCountChange.Add([](int count) {
        State& st = Stats();
        if (count < st.lastCount) st.harvested += st.lastCount - count;
        st.lastCount = count;
    });
}

int RunStats::Harvested() {
    return Stats().harvested;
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
