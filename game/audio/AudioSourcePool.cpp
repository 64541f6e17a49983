/*
 * Hands out effect players and sets them up for a clip. Idle reserves nothing: until the returned
 * player is started, another call can return the same one.
 */
#include "game/audio/AudioSourcePool.h"

#include <algorithm>

namespace grove {

engine::AudioSource* AudioSourcePool::Idle(engine::GameObject& owner) {
    // A player destroyed with its object (a scene change took it) is forgotten.
    std::erase_if(players_, [](const engine::Ref<engine::AudioSource>& p) { return !p; });
    // The pruning above lets this loop dereference each entry without a null check.
    for (auto& ref : players_)
        if (!ref->isPlaying()) return ref.get();
    engine::GameObject* child = engine::GameObject::Create(kChildName, owner.transform());
    auto* source = child->AddComponent<engine::AudioSource>();
    players_.emplace_back(source);
    return source;
}

void AudioSourcePool::SetMute(bool mute) {
    // Entries are pruned only in Idle, so a destroyed player can still be listed here.
    for (auto& ref : players_)
        if (engine::AudioSource* source = ref.get()) source->SetMute(mute);
}

void AudioSourcePool::Start(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip, bool loop,
                            float delay, float volume, bool mute) {
    source.SetClip(std::move(clip));
    source.SetLoop(loop);
    source.SetMute(mute);
    source.SetVolume(volume);
    source.SetPlayOnAwake(true);
    if (delay > 0)
        source.PlayDelayed(delay);
    else
        source.Play();
}

}  // namespace grove
