#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/config/TableEnums.h"

namespace grove {

// The blueprint texture of an equipment kind (a texture resource path).
struct DrawTextureData {
    EquipType equipType = EquipType::None;
    std::string texture;
};

// A tree model: the name TreeTemplate.mesh uses and the mesh resource path.
struct ModelMeshData {
    std::string str_modelName;
    std::string mesh;
};

// Models and blueprint textures by name (data asset "TempModels"). The maps are filled from the
// lists when the asset loads; the first entry for a name or kind wins.
struct TempModels {
    std::vector<DrawTextureData> lis_DrawTextureDatas;
    std::map<EquipType, std::string> dic_DrawTextureDatas;
    std::vector<ModelMeshData> lis_Models;
    std::map<std::string, std::string> dic_Models;

    static TempModels& Instance();
};

}  // namespace grove
