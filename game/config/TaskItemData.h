#pragma once
#include <nlohmann/json.hpp>

#include <string>

#include "game/config/TaskTypes.h"

namespace grove {

// A daily or weekly task: reach i_Condition of its type to claim i_Award activity points.
struct TaskItemData {
    std::string key;  // unique within its page
    TaskDailiesType taskDailiesType = TaskDailiesType::UpgradeMaterials;
    int i_Condition = 0;
    int i_Award = 20;
};

void to_json(nlohmann::json& j, const TaskItemData& d);
void from_json(const nlohmann::json& j, TaskItemData& d);

}  // namespace grove
