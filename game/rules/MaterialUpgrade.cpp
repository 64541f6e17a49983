#include "game/rules/MaterialUpgrade.h"

#include "game/config/BranchTemplate.h"
#include "game/config/TreeTemplate.h"
#include "game/rules/DataManager.h"
#include "game/rules/Equation.h"
#include "game/rules/GameManager.h"
#include "game/rules/GoldPurchase.h"
#include "game/rules/PlayerLevelManager.h"

namespace grove {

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

std::optional<Scientific> MaterialUpgrade::Price(const TreeTemplate& tree) {
    if (!tree.defaultBranch) return std::nullopt;
    const BranchTemplate& branch = *tree.defaultBranch;
    if (!GoldPurchase::ParsePrice(branch.upgradePriceUnit, "BranchTemplate " + branch.key))
        return std::nullopt;
    return Equation::UpgradeBranchNeedGold(branch.upgradePriceUnit, Level(tree));
}

bool MaterialUpgrade::CanBuy(const TreeTemplate& tree) {
    if (!IsUnlocked(tree) || !IsBelowCap(tree)) return false;
    auto price = Price(tree);
    return price && GoldPurchase::CanAfford(*price);
}

bool MaterialUpgrade::Buy(const TreeTemplate& tree) {
    if (!IsUnlocked(tree) || !IsBelowCap(tree)) return false;
    auto price = Price(tree);
    if (!price) return false;
    BranchType type = tree.defaultBranch->branchType;
    return GoldPurchase::Buy(*price, [type] { DataManager::Instance().AddBranchLevel(type); });
}

std::vector<std::shared_ptr<TreeTemplate>> MaterialUpgrade::Buyable() {
    // The player level is read once: most trees are still locked.
    int playerLevel = PlayerLevelManager::GetPlayerLevel();
    std::vector<std::shared_ptr<TreeTemplate>> trees;
    for (const auto& tree : GameManager::TreeTemps())
        if (tree && tree->unlockPlayerLevel <= playerLevel && CanBuy(*tree)) trees.push_back(tree);
    return trees;
}

std::shared_ptr<TreeTemplate> MaterialUpgrade::BestBuy() {
    std::shared_ptr<TreeTemplate> best;
    int bestLevel = kNoLevel;
    for (const auto& tree : Buyable()) {
        int level = Level(*tree);
        if (level < bestLevel) {
            bestLevel = level;
            best = tree;
        }
    }
    return best;
}

bool MaterialUpgrade::AnyCanBuy() {
    int playerLevel = PlayerLevelManager::GetPlayerLevel();
    for (const auto& tree : GameManager::TreeTemps())
        if (tree && tree->unlockPlayerLevel <= playerLevel && CanBuy(*tree)) return true;
    return false;
}

}  // namespace grove
