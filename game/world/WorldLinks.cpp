#include "game/world/WorldLinks.h"

#include <map>

#include "engine/core/Statics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Resources.h"
#include "game/save/Archives.h"

namespace grove {
namespace {

std::map<std::string, int, std::less<>>& Effects() {
    static std::map<std::string, int, std::less<>> effects;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Statics::OnReset([] { effects.clear(); });
    }
    return effects;
}

}  // namespace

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

void WorldLinks::StartUpgradeGuide() {}

void WorldLinks::PlayEffect(const std::string& key) {
    ++Effects()[key];
}

int WorldLinks::EffectCount(const std::string& key) {
    auto& effects = Effects();
    auto it = effects.find(key);
    return it == effects.end() ? 0 : it->second;
}

std::shared_ptr<engine::Sprite> WorldLinks::IconSprite(const std::string& name) {
    // The icon atlas is the resource "UI/Icon".
    auto atlas = engine::Resources::Load<engine::SpriteAtlas>("UI/Icon");
    return atlas ? atlas->GetSprite(name) : nullptr;
}

}  // namespace grove
