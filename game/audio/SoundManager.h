#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "game/audio/AudioSourcePool.h"
#include "game/audio/EffectRegistry.h"
#include "game/base/Singleton.h"

namespace grove {

// The looping background music and the sound effects. Effects are named by a key of the sound
// table (clip path, loop, delay, volume); a key without a row plays "Audio/" + key. Two-dimensional
// effects share a growing pool of players, clips are loaded once, and music and effects have
// their own persisted mute switches.
class SoundManager : public Singleton<SoundManager> {
  public:
    ENGINE_CLONEABLE(SoundManager)
    SoundManager() = default;
    // A copy starts with no players of its own.
    SoundManager(const SoundManager& other) : Singleton<SoundManager>(other) {}

    static constexpr float kDefaultMinDistance = 5.0f;
    static constexpr const char* k3DName = "_sound3D";

    static bool IsSoundEffectMute();
    // Mutes or unmutes every pooled player at once, playing ones too.
    static void SetIsSoundEffectMute(bool muted);
    static bool IsBackgroundMute();
    static void SetIsBackgroundMute(bool muted);

    // The key's clip and volume as music (the same track is not restarted while it plays).
    void PlayBackground(const std::string& key, float fadeInDuration);
    void PlayBackground(const std::string& clipResName, float volume, float fadeInDuration);
    // The music player while it plays, else null.
    engine::AudioSource* GetBackground() const;
    void StopBackground();
    const std::string& lastClipResName() const { return sLastClipResName; }

    // A two-dimensional effect by key; null when effects are muted or the key is empty.
    engine::AudioSource* PlayEffect(const std::string& key);
    // By clip path, without the table and without the mute test (it plays muted).
    engine::AudioSource* PlayEffect(const std::string& clipResName, bool isLoop, float delay, float volume);
    // Positional effects by key, attached to `parent` at its origin or placed at a world point.
    engine::AudioSource* PlayEffect(engine::Transform* parent, const std::string& key,
                                    float minDistance = kDefaultMinDistance);
    engine::AudioSource* PlayEffect(const glm::vec3& position, const std::string& key,
                                    float minDistance = kDefaultMinDistance);

    // The table's settings of a key; false (nothing to play) when effects are muted or the key is
    // empty (logged).
    static bool GetAudioSourceTemp(const std::string& key, std::string& clipResName, bool& isLoop,
                                   float& delay, float& volume);
    engine::AudioSource* GetIdleAudioSource(bool b_3d, float minDistance = kDefaultMinDistance);

    engine::AudioSource* QueryEffect(int id) const { return dic_AudioSource.Query(id); }
    bool IsEffectPlaying(int id) const { return dic_AudioSource.IsPlaying(id); }
    float GetSoundTime(int id) const { return dic_AudioSource.Time(id); }
    void StopEffect(int id) { dic_AudioSource.Stop(id); }
    void StopAllEffect() { dic_AudioSource.StopAll(); }
    int lastEffectId() const { return sAutomaticId; }
    const AudioSourcePool& pool() const { return lis_AudioSourceBuffer; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The table row (or the "Audio/" default) of a key, whatever the switches say.
    static void LookUp(const std::string& key, std::string& clipResName, bool& isLoop, float& delay,
                       float& volume);
    std::shared_ptr<engine::AudioClip> LoadClip(const std::string& path);
    // False (logged) when the clip does not exist; the player then stays idle.
    bool StartPlayer(engine::AudioSource& source, const std::string& path, bool loop, float delay,
                     float volume);
    engine::AudioSource* Play3D(const std::string& key, float minDistance, engine::Transform* parent,
                                const glm::vec3& position);

    engine::Ref<engine::AudioSource> sAudioBackgroundSource;
    std::string sLastClipResName;
    AudioSourcePool lis_AudioSourceBuffer;
    EffectRegistry dic_AudioSource;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> dic_AudioClip;
    int sAutomaticId = 0;
    std::vector<int> mWaitRemoveList;
    // Positional players, taken away once they have finished.
    std::vector<engine::Ref<engine::AudioSource>> players3D_;
    engine::ListenerKey effectMuteKey_{}, musicMuteKey_{}, musicVolumeKey_{};
    // The music's own volume from the sound table, before the player's music volume.
    float musicTableVolume_ = 1;
};

}  // namespace grove
