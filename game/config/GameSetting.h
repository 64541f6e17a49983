#pragma once
#include <vector>

namespace grove {

// Movement, equipment and harvest tunables (data asset "GameSetting").
struct GameSetting {
    float PlayerRadiu = 0.5f;
    // Equipment gain per quality 0..4 (Equation::EquipGain).
    std::vector<float> lis_QualityCoefficient = {0, 0, 0, 0, 0};
    float PlayerMoveUnit = 0.02f;
    int randomBranch = 50;  // percent test for a harvest's extra material kind
    float BuffGaintScale = 2;
    float BuffGaintSpeed = 1.5f;

    // Loaded on first use and kept.
    static GameSetting& Instance();
};

}  // namespace grove
