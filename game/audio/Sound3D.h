#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "game/audio/EffectRegistry.h"

namespace grove {

// Positional effects by clip path on their own objects, on the service facade's object: each is
// removed the frame after it has finished. Muted with the effects switch.
class Sound3D : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(Sound3D)
    Sound3D() = default;
    Sound3D(const Sound3D& other) : engine::Behaviour(other) {}

    static constexpr float kDefaultMinDistance = 5.0f;
    static inline engine::Ref<Sound3D> Instance{};

    // Positions are then taken in this object's frame.
    void SetAudioListener(engine::GameObject* listener) { _listener = listener; }

    // The effect's id (0 when the clip does not exist, logged).
    int PlayEffect(const glm::vec3& position, const std::string& clipResName,
                   float minDistance = kDefaultMinDistance, bool isLoop = false, float delay = 0,
                   float volume = 1, const std::string& key = "");
    float GetEffectTime(int id) const { return sAudioEffectSources.Time(id); }
    bool IsEffectPlaying(int id) const { return sAudioEffectSources.IsPlaying(id); }
    engine::AudioSource* QueryEffect(int id) const { return sAudioEffectSources.Query(id); }
    void StopEffect(int id) { sAudioEffectSources.Stop(id); }
    void StopAllEffect() { sAudioEffectSources.StopAll(); }

    void Awake() override { Instance = this; }
    void Update() override;

  private:
    EffectRegistry sAudioEffectSources;
    std::vector<int> scratch_;
    int sAutomaticId = 0;
    engine::Ref<engine::GameObject> _listener;
};

}  // namespace grove
