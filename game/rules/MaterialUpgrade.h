#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "game/save/Scientific.h"

namespace grove {

struct TreeTemplate;

// The rules of material upgrades: a tree's default material has a level (the drops per harvest)
// that gold raises by one up to the cap of camp level + 5.
class MaterialUpgrade {
  public:
    static constexpr int kLevelsAboveCamp = 5;
    // The search bound of the best buy.
    static constexpr int kNoLevel = 999;

    // The highest level a material can be bought to.
    static int MaxLevel();
    // The level of the tree's material (1 without a material).
    static int Level(const TreeTemplate& tree);
    // Whether the player level has reached the tree's unlock level.
    static bool IsUnlocked(const TreeTemplate& tree);
    static bool IsBelowCap(const TreeTemplate& tree);
    // The price of the next level; nothing for a tree without a material or with a price cell
    // that does not parse (logged).
    static std::optional<Scientific> Price(const TreeTemplate& tree);
    // Unlocked, below the cap, with a price that the gold covers.
    static bool CanBuy(const TreeTemplate& tree);
    // Spends the price and raises the level (DataManager::AddBranchLevel) as one change; false
    // and nothing changes when CanBuy does not hold.
    static bool Buy(const TreeTemplate& tree);

    struct Offer {
        std::shared_ptr<TreeTemplate> tree;
        Scientific price;
    };
    // The trees that CanBuy, in table order, with the prices of their next levels.
    static std::vector<Offer> Offers();
    // The trees that CanBuy, in table order.
    static std::vector<std::shared_ptr<TreeTemplate>> Buyable();
    // Among the trees that CanBuy, the one with the lowest level, the first in table order on
    // equal levels; null when there is none.
    static std::shared_ptr<TreeTemplate> BestBuy();
    // Whether any tree CanBuy (stops at the first).
    static bool AnyCanBuy();
};

}  // namespace grove
