#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/audio/AudioSourcePool.h"
#include "game/audio/EffectRegistry.h"

namespace grove {

// A plain two-dimensional player on the service facade's object: music and effects by clip
// path, effects by id, under the same two mute switches as SoundManager. The game itself plays
// through SoundManager; this is offered to the platform side.
class Sound2D : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(Sound2D)
    Sound2D() = default;
    Sound2D(const Sound2D& other) : engine::Behaviour(other) {}

    static inline engine::Ref<Sound2D> Instance{};

    static bool IsSoundEffectMute();
    static void SetIsSoundEffectMute(bool muted);
    static bool IsBackgroundMute();
    static void SetIsBackgroundMute(bool muted);

    void PlayMusic(const std::string& clipResName, float volume = 1);
    void StopMusic();
    bool IsMusicPlaying() const;
    // The effect's id, or 0 when the clip does not exist (logged).
    int PlayEffect(const std::string& clipResName, bool isLoop = false, float delay = 0, float volume = 1);
    bool IsEffectPlaying(int id) const { return effects_.IsPlaying(id); }
    float GetEffectTime(int id) const { return effects_.Time(id); }
    engine::AudioSource* QueryEffect(int id) const { return effects_.Query(id); }
    void StopEffect(int id) { effects_.Stop(id); }
    void StopAllEffect() { effects_.StopAll(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::AudioSource> music_;
    AudioSourcePool pool_;
    EffectRegistry effects_;
    std::vector<int> scratch_;
    int sAutomaticId = 0;
    engine::ListenerKey effectMuteKey_{}, musicMuteKey_{};
};

}  // namespace grove
