/*
 * Builds the shared settings object on first use: it starts from the defaults in the struct, and
 * each member present in the asset overrides its own. Without a usable asset the defaults stand.
 */
#include "game/config/GameSetting.h"

#include "game/config/DataAsset.h"

namespace grove {

GameSetting& GameSetting::Instance() {
    return DataAsset::Cached<GameSetting>([] {
        GameSetting s;
        if (auto json = DataAsset::Load("GameSetting")) {
            DataAsset::Read(*json, "PlayerRadiu", s.PlayerRadiu, "GameSetting");
            // The list is replaced whole, not merged: three numbers in the asset leave three
            // entries, not five.
            DataAsset::ReadList(*json, "lis_QualityCoefficient", s.lis_QualityCoefficient, "GameSetting");
            DataAsset::Read(*json, "PlayerMoveUnit", s.PlayerMoveUnit, "GameSetting");
            DataAsset::Read(*json, "randomBranch", s.randomBranch, "GameSetting");
            DataAsset::Read(*json, "BuffGaintScale", s.BuffGaintScale, "GameSetting");
            DataAsset::Read(*json, "BuffGaintSpeed", s.BuffGaintSpeed, "GameSetting");
        }
        return s;
    });
}

}  // namespace grove
