#pragma once
#include <nlohmann/json.hpp>

#include <string>

#include "game/base/EnumInfo.h"
#include "game/config/CurrencyTypes.h"
#include "game/config/TableEnums.h"

namespace grove {

enum class TaskAwardType : int { Diamond = 0, LargeNumber = 1, Drawing = 2, Equit = 3 };
template <>
struct EnumInfo<TaskAwardType> {
    static constexpr std::array<std::string_view, 4> names = {"Diamond", "LargeNumber", "Drawing", "Equit"};
    static constexpr bool hasNone = false;
};

// One reward: diamonds, gold, blueprints of a kind, or an equipment item.
struct TaskAwardData {
    TaskAwardType taskAwardType = TaskAwardType::Diamond;
    MoneyType moneyType = MoneyType::Diamond;
    LargeNumberType largeNumberType = LargeNumberType::Gold;
    EquipType equipType = EquipType::Weapon;
    std::string str_EquitKey;  // an EquipTemplate key
    double Count = 3;
    // Computed at run time and added to Count for gold rewards (chests); never stored.
    double d_Count = 3;
};

// Enumerations are written as numbers; names are accepted when read.
void to_json(nlohmann::json& j, const TaskAwardData& d);
void from_json(const nlohmann::json& j, TaskAwardData& d);

}  // namespace grove
