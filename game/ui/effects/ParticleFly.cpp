/*
 * Finds its emitter and destination among its children on awake, starts the flight on start, and
 * closes itself when the emitter reports the end. StartPoint and GoldCount must be set before
 * start, because Fly reads them there.
 */
#include "game/ui/effects/ParticleFly.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/effects/ParticleImage.h"
#include "game/ui/effects/ParticleSystemTarget.h"

namespace grove {

void ParticleFly::RemapRefs(const engine::CloneMap& map) {
    UITool::RemapRefs(map);
    map.Remap(tran_target);
    map.Remap(particle);
}

void ParticleFly::SuperOnAwake() {
    if (engine::GameObject* go = engine::SceneManager::FindInChildren(gameObject(), "goldParticle")) {
        particle = go->GetComponent<ParticleSystemTarget>();
        // Must be added before Fly, since this callback is what closes the panel. The emitter
        // clears its listeners after reporting, so it serves one flight.
        if (ParticleSystemTarget* p = particle.get()) p->ED_OnPlayEnd.Add(this, &ParticleFly::OnPlayEnd);
    }
    tran_target = transform()->Find("pos");
}

void ParticleFly::SuperOnStart() {
    if (tran_target) Fly();
}

void ParticleFly::Fly() {
    if (ParticleSystemTarget* p = particle.get()) p->Play(StartPoint, tran_target.get(), GoldCount);
}

void ParticleFly::SetTexture(std::shared_ptr<engine::Texture> texture) {
    ParticleSystemTarget* p = particle.get();
    ParticleImage* image = p ? p->gameObject()->GetComponent<ParticleImage>() : nullptr;
    // A null texture clears the sprite, and the particles are then drawn as untextured quads.
    if (image) image->SetSprite(texture ? engine::Sprite::Whole(std::move(texture)) : nullptr);
}

void ParticleFly::OnPlayEnd() {
    // Listeners run before closing begins, so they can still use the panel.
    if (ED_OnEnd) ED_OnEnd.Invoke();
    if (UIManager* ui = UIManager::Instance())
        ui->Close(this, UIManager::CloseType::None, {}, 0.3f, engine::Ease::Linear, 0);
    else
        DirectDestroy();
}

}  // namespace grove
