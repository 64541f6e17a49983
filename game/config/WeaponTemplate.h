/*
 * Declares the weapon row type, whose Read fills an effect type, a name reference and two numbers.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/CsvTemplate.h"
#include "game/config/TableEnums.h"

namespace grove {

// A forward declaration is enough for the shared_ptr member; the source file includes the full
// type.
struct StringTemplate;

// Carried for completeness; nothing reads it.
struct WeaponTemplate : CsvTemplate<WeaponTemplate> {
    static constexpr std::string_view kName = "WeaponTemplate";
    static constexpr size_t kColumns = 5;

    RarityEffectType rarityEffectType = RarityEffectType::None;
    std::shared_ptr<StringTemplate> str_name;
    float AddChance = 0;
    float AddEffect = 0;

    void Read(const TableRow& row);
};

}  // namespace grove
