#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/config/TaskAwardData.h"

namespace grove {

// A chest or a calendar day: the progress it needs and what it pays.
struct AwardsData {
    std::string str_dataname;
    int i_UnlockSlider = 20;
    std::vector<TaskAwardData> lis_Awards;
};

void to_json(nlohmann::json& j, const AwardsData& d);
void from_json(const nlohmann::json& j, AwardsData& d);

}  // namespace grove
