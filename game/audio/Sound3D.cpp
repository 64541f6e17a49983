/*
 * Plays each positional effect on a game object created for it and registers its source under a
 * running id, through which the class later queries or stops it. Update sweeps the registry and
 * destroys the objects of finished effects, so a pointer obtained by id should not be kept across
 * frames.
 */
#include "game/audio/Sound3D.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "game/audio/AudioSourcePool.h"
#include "game/audio/SoundSwitch.h"

namespace grove {

int Sound3D::PlayEffect(const glm::vec3& position, const std::string& clipResName, float minDistance,
                        bool isLoop, float delay, float volume, const std::string& key) {
    auto clip = engine::Resources::Load<engine::AudioClip>(clipResName);
    // The clip is checked before anything is created, so a missing one leaves no object behind and
    // uses up no id.
    if (!clip) {
        engine::Log::Warning("未找到音效文件{" + clipResName + "}");
        return 0;
    }
    engine::GameObject* go = engine::GameObject::Create(key.empty() ? "Audio" : key);
    engine::GameObject* listener = _listener.get();
    go->transform()->SetPosition(listener ? listener->transform()->InverseTransformPoint(position)
                                          : position);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetSpatialBlend(1);
    source->SetRolloffMode(engine::AudioRolloffMode::Logarithmic);
    source->SetMinDistance(minDistance);
    AudioSourcePool::Start(*source, std::move(clip), isLoop, delay, volume, SoundSwitch::EffectMute().Get());
    // Incremented before use, so the first effect gets 1 and 0 stays free to mean failure.
    sAudioEffectSources.Add(++sAutomaticId, source);
    return sAutomaticId;
}

void Sound3D::Update() {
    if (sAudioEffectSources.empty()) return;
    sAudioEffectSources.RemoveFinished(
        scratch_, [](engine::AudioSource& source) { engine::World::Destroy(source.gameObject()); });
}

}  // namespace grove
