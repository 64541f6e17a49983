/*
 * Keeps an order's vehicle in step with its key and converts orders and their lines to and from
 * JSON. Only the key is stored; the vehicle record is looked up when asked for.
 */
#include "game/config/TaskData.h"

#include "game/config/DataAsset.h"
#include "game/config/FinishedTemplate.h"

namespace grove {

// The kept record is compared by key because tempKey is public and can change after a lookup,
// from_json included. A failed lookup keeps null, so the next call tries again.
std::shared_ptr<FinishedTemplate> TaskData::FinishedTemp() const {
    if (!finishedTemp || finishedTemp->key != tempKey) finishedTemp = FinishedTemplate::Tem(tempKey);
    return finishedTemp;
}

void TaskData::SetFinishedTemp(std::shared_ptr<FinishedTemplate> vehicle) {
    finishedTemp = std::move(vehicle);
    // Reads the key through the member, as vehicle has been moved from; a null vehicle clears the
    // key.
    tempKey = finishedTemp ? finishedTemp->key : std::string();
}

void to_json(nlohmann::json& j, const PropCountData& d) {
    j = nlohmann::json{{"i_Count", d.i_Count}, {"tempKey", d.tempKey}};
}

void from_json(const nlohmann::json& j, PropCountData& d) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "PropCountData is not an object", &j);
    DataAsset::Read(j, "i_Count", d.i_Count, "PropCountData");
    DataAsset::Read(j, "tempKey", d.tempKey, "PropCountData");
}

void to_json(nlohmann::json& j, const TaskData& d) {
    j = nlohmann::json{
        {"tempKey", d.tempKey}, {"b_Special", d.b_Special}, {"lis_PropCountData", d.lis_PropCountData}};
}

void from_json(const nlohmann::json& j, TaskData& d) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "TaskData is not an object", &j);
    DataAsset::Read(j, "tempKey", d.tempKey, "TaskData");
    DataAsset::Read(j, "b_Special", d.b_Special, "TaskData");
    DataAsset::ReadList(j, "lis_PropCountData", d.lis_PropCountData, "TaskData");
}

}  // namespace grove
