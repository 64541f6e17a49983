#include "game/world/WorldLinks.h"

#include "engine/core/Statics.h"
#include "game/save/Archives.h"

namespace grove {

float WorldLinks::WornGain(GainType) {
    return 0.0f;
}

glm::vec2 WorldLinks::WornRarity(RarityEffectType) {
    return {0.0f, 0.0f};
}

int WorldLinks::EquipScreenUnlockLevel() {
    return kEquipUnlockLevel;
}

void WorldLinks::AddDrawing(EquipType type, int count, glm::vec3) {
    // The blueprint records of the inventory: the Draw count per equipment kind.
    Archives::AddArchiveCount(ArchivesType::Draw, EnumName(type), count, "null");
}

namespace {
std::function<void()>& UpgradeGuide() {
    static std::function<void()> start;
    static const bool registered = [] {
        engine::Statics::OnReset([] { start = nullptr; });
        return true;
    }();
    (void)registered;
    return start;
}
}  // namespace

void WorldLinks::StartUpgradeGuide() {
    if (UpgradeGuide()) UpgradeGuide()();
}

void WorldLinks::SetUpgradeGuide(std::function<void()> start) {
    UpgradeGuide() = std::move(start);
}

}  // namespace grove
