/*
 * Converts an award record to and from JSON; nlohmann::json finds both functions by
 * argument-dependent lookup. Members absent on reading keep the values already in the record.
 */
#include "game/config/AwardsData.h"

#include "game/config/DataAsset.h"

namespace grove {

void to_json(nlohmann::json& j, const AwardsData& d) {
    j = nlohmann::json{
        {"str_dataname", d.str_dataname}, {"i_UnlockSlider", d.i_UnlockSlider}, {"lis_Awards", d.lis_Awards}};
}

void from_json(const nlohmann::json& j, AwardsData& d) {
    // ReadValue turns this exception into false, so ReadList drops only the offending element.
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "AwardsData is not an object", &j);
    DataAsset::Read(j, "str_dataname", d.str_dataname, "AwardsData");
    DataAsset::Read(j, "i_UnlockSlider", d.i_UnlockSlider, "AwardsData");
    DataAsset::ReadList(j, "lis_Awards", d.lis_Awards, "AwardsData");
}

}  // namespace grove
