#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"
#include "game/config/TableEnums.h"

namespace grove {

struct DrawTemplate;
struct GainTemplate;
struct RarityEffectTemplate;
struct StringTemplate;

// One row per equipment item.
struct EquipTemplate : CsvTemplate<EquipTemplate> {
    static constexpr std::string_view kName = "EquipTemplate";
    static constexpr size_t kColumns = 9;

    std::shared_ptr<StringTemplate> str_name;
    std::shared_ptr<StringTemplate> str_Introduce;
    std::shared_ptr<GainTemplate> gainTemp;  // the gain the item gives
    std::shared_ptr<DrawTemplate> drawTemp;  // the blueprint it consumes
    EquipType equipType = EquipType::None;
    std::string icon;
    std::string icon_Type;
    std::vector<std::shared_ptr<RarityEffectTemplate>>
        lis_RarityEffectTemplate;  // rarity effects; quality q activates the first q

    void Read(const TableRow& row);
};

}  // namespace grove
