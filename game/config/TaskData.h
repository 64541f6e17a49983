#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace grove {

struct FinishedTemplate;

// One line of an order: how many units of which material.
struct PropCountData {
    int i_Count = 0;
    std::string tempKey;  // BranchTemplate key
};

// An open order: the vehicle that fetches it and the materials it asks for. Stored as
// {"tempKey", "b_Special", "lis_PropCountData": [{"i_Count", "tempKey"}]}.
struct TaskData {
    std::string tempKey;  // FinishedTemplate key of the vehicle
    bool b_Special = false;
    std::vector<PropCountData> lis_PropCountData;

    // The vehicle, looked up by tempKey and kept; null when the key names no vehicle.
    std::shared_ptr<FinishedTemplate> FinishedTemp() const;
    void SetFinishedTemp(std::shared_ptr<FinishedTemplate> vehicle);

  private:
    mutable std::shared_ptr<FinishedTemplate> finishedTemp;
};

void to_json(nlohmann::json& j, const PropCountData& d);
void from_json(const nlohmann::json& j, PropCountData& d);
void to_json(nlohmann::json& j, const TaskData& d);
void from_json(const nlohmann::json& j, TaskData& d);

}  // namespace grove
