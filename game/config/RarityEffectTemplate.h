/*
 * Declares the record that ties a rarity effect type to its two numbers and the text that
 * introduces them.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"
#include "game/config/TableEnums.h"

namespace grove {

// A forward declaration is enough here, as the record holds only a shared_ptr to it.
struct StringTemplate;

// One row per rarity effect.
struct RarityEffectTemplate : CsvTemplate<RarityEffectTemplate> {
    static constexpr std::string_view kName = "RarityEffectTemplate";
    static constexpr size_t kColumns = 5;

    RarityEffectType rarityEffectType = RarityEffectType::None;
    std::shared_ptr<StringTemplate> str_Introduce;  // formatted with {0} = AddChance, {1} = AddEffect
    float AddChance = 0;
    float AddEffect = 0;

    void Read(const TableRow& row);
};

}  // namespace grove
