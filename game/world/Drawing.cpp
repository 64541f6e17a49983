/*
 * Ties a blueprint drop to its template. SetDrawTemp stores the template and shows its icon;
 * Pickup credits `count` blueprints under the template's equipment kind, then has the map manager
 * forget the drop by its handle. The template has to be set before the pick-up, as a drop without
 * one credits nothing.
 */
#include "game/world/Drawing.h"

#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/config/DrawTemplate.h"
#include "game/ui/UGUIAtlas.h"
#include "game/world/MapManager.h"
#include "game/world/PlayerMove.h"
#include "game/world/WorldLinks.h"

namespace grove {

void Drawing::SetDrawTemp(std::shared_ptr<DrawTemplate> temp) {
    drawTemp = std::move(temp);
    if (engine::SpriteRenderer* icon = sprite_Icon.get())
        icon->SetSprite(drawTemp ? UGUIAtlas::GetSprite(UGUIAtlas::AtlasType::Icon, drawTemp->icon)
                                 : nullptr);
}

void Drawing::Pickup() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect("drawing_get");
    if (drawTemp) {
        // Without a current map or a player the world origin is passed on as the starting point.
        glm::vec3 from{0.0f};
        if (MapManager* map = MapManager::Current())
            if (PlayerMove* player = map->Player()) from = player->GetParticlePos(*gameObject());
        WorldLinks::AddDrawing(drawTemp->equipType, count, from);
    }
    if (MapManager* map = MapManager::Current()) map->CleanDrawing(indexSave);
}

void Drawing::RemapRefs(const engine::CloneMap& map) {
    DropItem::RemapRefs(map);
    map.Remap(sprite_Icon);
}

}  // namespace grove
