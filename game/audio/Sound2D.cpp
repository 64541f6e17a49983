/*
 * Plays one music track and any number of effects under the shared mute switches. Effects take a
 * player from the pool and are registered under a new id, which Update drops once the player falls
 * silent; the player itself stays in the pool for reuse. Mute changes arrive through listeners
 * held from Awake to OnDestroy.
 */
#include "game/audio/Sound2D.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "game/audio/SoundSwitch.h"

namespace grove {

bool Sound2D::IsSoundEffectMute() {
    return SoundSwitch::EffectMute().Get();
}
void Sound2D::SetIsSoundEffectMute(bool muted) {
    SoundSwitch::EffectMute().Set(muted);
}
bool Sound2D::IsBackgroundMute() {
    return SoundSwitch::BackgroundMute().Get();
}
void Sound2D::SetIsBackgroundMute(bool muted) {
    SoundSwitch::BackgroundMute().Set(muted);
}

void Sound2D::Awake() {
    Instance = this;
    effectMuteKey_ = SoundSwitch::EffectMute().changed.Add([this](bool muted) { pool_.SetMute(muted); });
    musicMuteKey_ = SoundSwitch::BackgroundMute().changed.Add([this](bool muted) {
        if (engine::AudioSource* music = music_.get()) music->SetMute(muted);
    });
}

// Both listeners capture this, so they must be removed before the component goes away.
void Sound2D::OnDestroy() {
    SoundSwitch::EffectMute().changed.Remove(effectMuteKey_);
    SoundSwitch::BackgroundMute().changed.Remove(musicMuteKey_);
}

void Sound2D::PlayMusic(const std::string& clipResName, float volume) {
    auto clip = engine::Resources::Load<engine::AudioClip>(clipResName);
    if (!clip) {
        engine::Log::Warning("未找到音效文件{" + clipResName + "}");
        return;
    }
    // One music player is kept, so a new track replaces the current one; it is created again if it
    // was destroyed.
    if (!music_) {
        engine::GameObject* go = engine::GameObject::Create("_music2D", transform());
        music_ = go->AddComponent<engine::AudioSource>();
    }
    // The switch is read here because a player created after the last change never received it
    // from the listener.
    AudioSourcePool::Start(*music_, std::move(clip), true, 0, volume, IsBackgroundMute());
}

void Sound2D::StopMusic() {
    if (engine::AudioSource* music = music_.get()) music->Stop();
}

bool Sound2D::IsMusicPlaying() const {
    engine::AudioSource* music = music_.get();
    return music && music->isPlaying();
}

int Sound2D::PlayEffect(const std::string& clipResName, bool isLoop, float delay, float volume) {
    auto clip = engine::Resources::Load<engine::AudioClip>(clipResName);
    // Checked before a player is taken, so a missing clip uses up neither a player nor an id.
    if (!clip) {
        engine::Log::Warning("未找到音效文件{" + clipResName + "}");
        return 0;
    }
    engine::AudioSource* source = pool_.Idle(*gameObject());
    AudioSourcePool::Start(*source, std::move(clip), isLoop, delay, volume, IsSoundEffectMute());
    // Incrementing first makes the first id 1, which keeps 0 free to mean failure.
    effects_.Add(++sAutomaticId, source);
    return sAutomaticId;
}

void Sound2D::Update() {
    if (!effects_.empty()) effects_.RemoveFinished(scratch_, [](engine::AudioSource&) {});
}

}  // namespace grove
