#pragma once
#include <string>
#include <vector>

namespace grove::content {

// The vehicle models, registered under "Entities/Model/Finished/" + their name.
void RegisterVehicleModels();
const std::vector<std::string>& VehicleModelNames();

}  // namespace grove::content
