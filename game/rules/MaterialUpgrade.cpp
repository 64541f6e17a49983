/*
 * Decides which trees' materials gold can raise by a level, and carries out the purchase. CanBuy,
 * Buy, Offers and AnyCanBuy share one test, PriceIfBuyable, which gives the price only when every
 * condition holds; Buyable and BestBuy build on Offers. Levels come from DataManager, the player
 * level from PlayerLevelManager and the gold from GoldPurchase, so nothing is kept here between
 * calls.
 */
#include "game/rules/MaterialUpgrade.h"

#include "game/config/BranchTemplate.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/DataManager.h"
#include "game/rules/Equation.h"
#include "game/rules/GameManager.h"
#include "game/rules/GoldPurchase.h"
#include "game/rules/PlayerLevelManager.h"

namespace grove {

// Camp level 3 gives 8: a material at 7 can still be bought up to 8, one at 8 cannot.
int MaterialUpgrade::MaxLevel() {
    return DataManager::GetCampLevel() + kLevelsAboveCamp;
}

int MaterialUpgrade::Level(const TreeTemplate& tree) {
    return tree.defaultBranch ? DataManager::GetBranchLevel(tree.defaultBranch->branchType) : 1;
}

bool MaterialUpgrade::IsUnlocked(const TreeTemplate& tree) {
    return PlayerLevelManager::GetPlayerLevel() >= tree.unlockPlayerLevel;
}

bool MaterialUpgrade::IsBelowCap(const TreeTemplate& tree) {
    return Level(tree) < MaxLevel();
}

namespace {
// The price of the level after `level`.
std::optional<Scientific> PriceAt(const TreeTemplate& tree, int level) {
    // No material means no price, so such a tree is never offered although Level reports 1 for it.
    if (!tree.defaultBranch) return std::nullopt;
    const BranchTemplate& branch = *tree.defaultBranch;
    auto unit = GoldPurchase::ParsePrice(branch.upgradePriceUnit, "BranchTemplate", branch.key);
    if (!unit) return std::nullopt;
    return Equation::UpgradeBranchNeedGold(*unit, level);
}

// The price when the gold buys the next level now, else nothing. Each level is read once: the
// shop and the bot ask this of every tree several times a second.
std::optional<Scientific> PriceIfBuyable(const TreeTemplate& tree, int playerLevel, int maxLevel) {
    // The level tests come before the price, so a locked or capped tree does not have its price
    // cell parsed here.
    if (playerLevel < tree.unlockPlayerLevel) return std::nullopt;
    const int level = MaterialUpgrade::Level(tree);
    if (level >= maxLevel) return std::nullopt;
    auto price = PriceAt(tree, level);
    if (!price || !GoldPurchase::CanAfford(*price)) return std::nullopt;
    return price;
}
}  // namespace

std::optional<Scientific> MaterialUpgrade::Price(const TreeTemplate& tree) {
    return PriceAt(tree, Level(tree));
}

bool MaterialUpgrade::CanBuy(const TreeTemplate& tree) {
    return PriceIfBuyable(tree, PlayerLevelManager::GetPlayerLevel(), MaxLevel()).has_value();
}

bool MaterialUpgrade::Buy(const TreeTemplate& tree) {
    // The purchase checks the gold again, inside its transaction.
    auto price = PriceIfBuyable(tree, PlayerLevelManager::GetPlayerLevel(), MaxLevel());
    if (!price) return false;
    // A price exists only for a tree with a material, so defaultBranch is set here.
    BranchType type = tree.defaultBranch->branchType;
    return GoldPurchase::Buy(*price, [type] { DataManager::Instance().AddBranchLevel(type); });
}

std::vector<MaterialUpgrade::Offer> MaterialUpgrade::Offers() {
    // Read once for the whole pass, so every tree is judged against the same two levels.
    const int playerLevel = PlayerLevelManager::GetPlayerLevel(), maxLevel = MaxLevel();
    std::vector<Offer> offers;
    for (const auto& tree : GameManager::TreeTemps())
        if (tree)
            if (auto price = PriceIfBuyable(*tree, playerLevel, maxLevel)) offers.push_back({tree, *price});
    return offers;
}

std::vector<std::shared_ptr<TreeTemplate>> MaterialUpgrade::Buyable() {
    std::vector<std::shared_ptr<TreeTemplate>> trees;
    for (Offer& offer : Offers()) trees.push_back(std::move(offer.tree));
    return trees;
}

std::shared_ptr<TreeTemplate> MaterialUpgrade::BestBuy() {
    std::shared_ptr<TreeTemplate> best;
    int bestLevel = kNoLevel;
    for (const auto& tree : Buyable()) {
        int level = Level(*tree);
        // Strictly lower keeps the earlier tree on a tie: levels 4, 3, 3 give the second tree.
        if (level < bestLevel) {
            bestLevel = level;
            best = tree;
        }
    }
    return best;
}

bool MaterialUpgrade::AnyCanBuy() {
    const int playerLevel = PlayerLevelManager::GetPlayerLevel(), maxLevel = MaxLevel();
    for (const auto& tree : GameManager::TreeTemps())
        if (tree && PriceIfBuyable(*tree, playerLevel, maxLevel)) return true;
    return false;
}

}  // namespace grove
