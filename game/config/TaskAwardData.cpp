/*
 * Converts a reward to and from a JSON object, with the same six member names in both directions.
 */
#include "game/config/TaskAwardData.h"

#include "game/config/DataAsset.h"

namespace grove {

// d_Count is not written, and from_json leaves it at whatever value the target already has.
void to_json(nlohmann::json& j, const TaskAwardData& d) {
    j = nlohmann::json{{"taskAwardType", static_cast<int>(d.taskAwardType)},
                       {"moneyType", static_cast<int>(d.moneyType)},
                       {"largeNumberType", static_cast<int>(d.largeNumberType)},
                       {"equipType", static_cast<int>(d.equipType)},
                       {"str_EquitKey", d.str_EquitKey},
                       {"Count", d.Count}};
}

void from_json(const nlohmann::json& j, TaskAwardData& d) {
    // A value that is no object is refused up front with nlohmann's type_error 302, before a field
    // of d has changed.
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "TaskAwardData is not an object", &j);
    DataAsset::Read(j, "taskAwardType", d.taskAwardType, "TaskAwardData");
    DataAsset::Read(j, "moneyType", d.moneyType, "TaskAwardData");
    DataAsset::Read(j, "largeNumberType", d.largeNumberType, "TaskAwardData");
    DataAsset::Read(j, "equipType", d.equipType, "TaskAwardData");
    DataAsset::Read(j, "str_EquitKey", d.str_EquitKey, "TaskAwardData");
    DataAsset::Read(j, "Count", d.Count, "TaskAwardData");
}

}  // namespace grove
