/*
 * Pairs each enumeration with an EnumInfo specialisation that lists its member names as text. The
 * values from 0 up match the positions in names, so both lists must change together. None is -1,
 * has no position and is announced by hasNone instead. Quantity comes last, so its value equals
 * the number of real members, and it has a name entry like them.
 */
#pragma once
#include "game/base/EnumInfo.h"
#include "game/config/BranchType.h"

namespace grove {

// The enumerations that table cells name. Member names are stored in saved keys and table cells,
// so they are spelled exactly as here.

enum class BuffType : int { None = -1, DoubleSeeds = 0, Giant = 1, RapidBushes = 2, Quantity = 3 };
template <>
struct EnumInfo<BuffType> {
    // names[2] is "RapidBushes", whose value is 2. The size is one more than Quantity's value,
    // because Quantity itself is listed.
    static constexpr std::array<std::string_view, 4> names = {"DoubleSeeds", "Giant", "RapidBushes",
                                                              "Quantity"};
    static constexpr bool hasNone = true;
};

// TaskAwardData writes this type as a number, so renumbering a member changes what stored rewards
// mean.
enum class EquipType : int {
    None = -1,
    Backpack = 0,
    Belt = 1,
    Clothing = 2,
    Hat = 3,
    Pet = 4,
    Shoe = 5,
    Weapon = 6,
    Quantity = 7
};
template <>
struct EnumInfo<EquipType> {
    static constexpr std::array<std::string_view, 8> names = {"Backpack", "Belt", "Clothing", "Hat",
                                                              "Pet",      "Shoe", "Weapon",   "Quantity"};
    static constexpr bool hasNone = true;
};

enum class FinishType : int { None = -1, bike = 0, car = 1, Quantity = 2 };
template <>
struct EnumInfo<FinishType> {
    static constexpr std::array<std::string_view, 3> names = {"bike", "car", "Quantity"};
    static constexpr bool hasNone = true;
};

// CollectRange and HarvestRange also occur in RarityEffectType with other numbers (0 and 1 here, 1
// and 5 there), so a value must not be cast from one type to the other.
enum class GainType : int {
    None = -1,
    CollectRange = 0,
    HarvestRange = 1,
    Speed = 2,
    SpeedChance = 3,
    Quantity = 4
};
template <>
struct EnumInfo<GainType> {
    static constexpr std::array<std::string_view, 5> names = {"CollectRange", "HarvestRange", "Speed",
                                                              "SpeedChance", "Quantity"};
    static constexpr bool hasNone = true;
};

enum class PropType : int { None = -1, prop_bomm = 0, prop_gold = 1, prop_gold_1 = 2, Quantity = 3 };
template <>
struct EnumInfo<PropType> {
    static constexpr std::array<std::string_view, 4> names = {"prop_bomm", "prop_gold", "prop_gold_1",
                                                              "Quantity"};
    static constexpr bool hasNone = true;
};

enum class RarityEffectType : int {
    None = -1,
    CollectCanAddSpeed = 0,
    CollectRange = 1,
    DrawDropChance = 2,
    DropGoldCoins = 3,
    GettingExtraMaterial = 4,
    HarvestRange = 5,
    OrdersGiveGold = 6,
    ReducesOrderRequirements = 7,
    SodaSpawnChance = 8,
    Quantity = 9
};
template <>
struct EnumInfo<RarityEffectType> {
    // A new effect goes in before Quantity, both here and in the enum, and the array size grows by
    // one.
    static constexpr std::array<std::string_view, 10> names = {
        "CollectCanAddSpeed",   "CollectRange", "DrawDropChance", "DropGoldCoins",
        "GettingExtraMaterial", "HarvestRange", "OrdersGiveGold", "ReducesOrderRequirements",
        "SodaSpawnChance",      "Quantity"};
    static constexpr bool hasNone = true;
};

}  // namespace grove
