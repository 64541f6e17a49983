/*
 * Builds the model and blueprint texture tables from one data asset. The readers turn JSON objects
 * into list entries and throw a type error on a non-object, and Instance then indexes both lists
 * into maps for lookup by name or kind. If the asset does not load, lists and maps stay empty and
 * lookups find nothing.
 */
#include "game/config/TempModels.h"

#include "game/config/DataAsset.h"

namespace grove {

// The lists are read only here, so their readers live here too.
void from_json(const nlohmann::json& j, DrawTextureData& d) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "DrawTextureData is not an object", &j);
    DataAsset::Read(j, "equipType", d.equipType, "DrawTextureData");
    DataAsset::Read(j, "texture", d.texture, "DrawTextureData");
}

void from_json(const nlohmann::json& j, ModelMeshData& d) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "ModelMeshData is not an object", &j);
    DataAsset::Read(j, "str_modelName", d.str_modelName, "ModelMeshData");
    DataAsset::Read(j, "mesh", d.mesh, "ModelMeshData");
}

TempModels& TempModels::Instance() {
    return DataAsset::Cached<TempModels>([] {
        TempModels m;
        if (auto json = DataAsset::Load("TempModels")) {
            DataAsset::ReadList(*json, "lis_DrawTextureDatas", m.lis_DrawTextureDatas, "TempModels");
            DataAsset::ReadList(*json, "lis_Models", m.lis_Models, "TempModels");
        }
        // emplace leaves an existing key alone, so a later duplicate stays in the list but never
        // reaches the map.
        for (const auto& d : m.lis_DrawTextureDatas) m.dic_DrawTextureDatas.emplace(d.equipType, d.texture);
        for (const auto& d : m.lis_Models) m.dic_Models.emplace(d.str_modelName, d.mesh);
        return m;
    });
}

}  // namespace grove
