/*
 * Maps effect ids to players without owning them, so a registered id can still yield null once its
 * player is destroyed.
 */
#include "game/audio/EffectRegistry.h"

namespace grove {

engine::AudioSource* EffectRegistry::Query(int id) const {
    auto it = players_.find(id);
    return it == players_.end() ? nullptr : it->second.get();
}

bool EffectRegistry::IsPlaying(int id) const {
    engine::AudioSource* source = Query(id);
    return source && source->isPlaying();
}

float EffectRegistry::Time(int id) const {
    engine::AudioSource* source = Query(id);
    return source ? source->time() : 0.0f;
}

void EffectRegistry::Stop(int id) {
    auto it = players_.find(id);
    // An unknown or already removed id is ignored, so stopping twice is harmless.
    if (it == players_.end()) return;
    if (engine::AudioSource* source = it->second.get()) source->Stop();
    // The entry goes even when its player no longer exists.
    players_.erase(it);
}

void EffectRegistry::StopAll() {
    for (auto& [id, ref] : players_)
        if (engine::AudioSource* source = ref.get()) source->Stop();
    players_.clear();
}

}  // namespace grove
