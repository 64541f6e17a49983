#include "game/config/TaskItemData.h"

#include "game/config/DataAsset.h"

namespace grove {

void to_json(nlohmann::json& j, const TaskItemData& d) {
    j = nlohmann::json{{"key", d.key},
                       {"taskDailiesType", static_cast<int>(d.taskDailiesType)},
                       {"i_Condition", d.i_Condition},
                       {"i_Award", d.i_Award}};
}

void from_json(const nlohmann::json& j, TaskItemData& d) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "TaskItemData is not an object", &j);
    DataAsset::Read(j, "key", d.key, "TaskItemData");
    // A task of a type this game does not count could never be finished: the row is left out.
    if (auto type = j.find("taskDailiesType"); type != j.end() && !type->is_null()) {
        TaskDailiesType t{};
        if (!DataAsset::ReadValue(*type, t) || t == TaskDailiesType::End)
            throw nlohmann::json::type_error::create(302, "TaskItemData has an unknown task type", &j);
        d.taskDailiesType = t;
    }
    DataAsset::Read(j, "i_Condition", d.i_Condition, "TaskItemData");
    DataAsset::Read(j, "i_Award", d.i_Award, "TaskItemData");
}

}  // namespace grove
