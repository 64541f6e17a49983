#pragma once
#include <string>
#include <vector>

#include "game/config/AchievementsTemplate.h"
#include "game/config/BranchTemplate.h"
#include "game/config/BuffTemplate.h"
#include "game/config/CharacterGainTemplate.h"
#include "game/config/DrawTemplate.h"
#include "game/config/EquipTemplate.h"
#include "game/config/EquipUpgradeConsumptionTemplate.h"
#include "game/config/FinishedTemplate.h"
#include "game/config/GainTemplate.h"
#include "game/config/MapTemplate.h"
#include "game/config/MessageTemplate.h"
#include "game/config/PlayerLevelTemplate.h"
#include "game/config/PropTemplate.h"
#include "game/config/RarityEffectTemplate.h"
#include "game/config/SoundTemplate.h"
#include "game/config/StringTemplate.h"
#include "game/config/TreeTemplate.h"
#include "game/config/WeaponTemplate.h"

namespace grove {

template <class... T>
struct TableList {
    // Calls `f.template operator()<Table>()` for every table, in the order of the list.
    template <class F>
    static void ForEach(F&& f) {
        (f.template operator()<T>(), ...);
    }
};

// Every table of the game: a new table is one more entry here. Each reads the text resource named
// after its class (`T::kName`); the text table reads `kChineseStringTable` instead in Chinese.
using Tables = TableList<AchievementsTemplate, BranchTemplate, BuffTemplate, CharacterGainTemplate,
                         DrawTemplate, EquipTemplate, EquipUpgradeConsumptionTemplate, FinishedTemplate,
                         GainTemplate, MapTemplate, MessageTemplate, PlayerLevelTemplate, PropTemplate,
                         RarityEffectTemplate, SoundTemplate, StringTemplate, TreeTemplate, WeaponTemplate>;

inline constexpr std::string_view kChineseStringTable = "StringTemplate_Chinese";

// The name of every table resource the loader may read, the Chinese text table included.
inline std::vector<std::string> TableResourceNames() {
    std::vector<std::string> names;
    Tables::ForEach([&]<class T>() { names.emplace_back(T::kName); });
    names.emplace_back(kChineseStringTable);
    return names;
}

}  // namespace grove
