/*
 * Plays one background track and many effects, taking settings from the sound table and scaling
 * them by the player's volumes. A key is resolved to path, loop, delay and volume, then a player
 * is chosen, its clip comes from the cache and it is started. Two-dimensional players come from
 * the pool and are tracked by id, while positional ones have their own objects in a separate list.
 * Awake subscribes to the shared mute switches and the music volume, which is how changes reach
 * players that already sound. Update drops finished effects each frame.
 */
#include "game/audio/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundSwitch.h"
#include "game/audio/SoundVolume.h"
#include "game/config/SoundTemplate.h"

namespace grove {

bool SoundManager::IsSoundEffectMute() {
    return SoundSwitch::EffectMute().Get();
}

void SoundManager::SetIsSoundEffectMute(bool muted) {
    SoundSwitch::EffectMute().Set(muted);
}

bool SoundManager::IsBackgroundMute() {
    return SoundSwitch::BackgroundMute().Get();
}

void SoundManager::SetIsBackgroundMute(bool muted) {
    SoundSwitch::BackgroundMute().Set(muted);
}

// The switches and volumes are statics that do not belong to this object, and the listeners
// capture this. The returned keys are kept so that OnDestroy can detach them.
void SoundManager::Awake() {
    effectMuteKey_ = SoundSwitch::EffectMute().changed.Add([this](bool muted) {
        lis_AudioSourceBuffer.SetMute(muted);
        // Positional players are not in the pool, so they are muted here one by one. A reference
        // whose player has been destroyed yields null and is skipped.
        for (auto& ref : players3D_)
            if (engine::AudioSource* source = ref.get()) source->SetMute(muted);
    });
    musicMuteKey_ = SoundSwitch::BackgroundMute().changed.Add([this](bool muted) {
        if (engine::AudioSource* music = sAudioBackgroundSource.get()) music->SetMute(muted);
    });
    // A new music volume applies at once (ending a fade-in); effects take theirs when they start.
    musicVolumeKey_ = SoundVolume::Music().changed.Add([this](float volume) {
        if (engine::AudioSource* music = sAudioBackgroundSource.get()) {
            // A fade still running would go on writing its own volume over the new one, so it is
            // killed first.
            engine::Tweens::Kill(music);
            // The table volume is remembered from the last PlayBackground because the source holds
            // only the product: a track at 0.8 with the player's volume moved to 0.5 plays at 0.4.
            music->SetVolume(musicTableVolume_ * volume);
        }
    });
}

// Without these removals a later switch or volume change would call into a destroyed manager. The
// base class is told last.
void SoundManager::OnDestroy() {
    SoundSwitch::EffectMute().changed.Remove(effectMuteKey_);
    SoundSwitch::BackgroundMute().changed.Remove(musicMuteKey_);
    SoundVolume::Music().changed.Remove(musicVolumeKey_);
    Singleton<SoundManager>::OnDestroy();
}

// Without a table row only the path is written. The other outputs keep what the caller put in
// them, so callers must initialise them first.
void SoundManager::LookUp(const std::string& key, std::string& clipResName, bool& isLoop, float& delay,
                          float& volume) {
    if (auto row = SoundTemplate::Tem(key)) {
        clipResName = row->ClipPath;
        isLoop = row->IsLoop;
        delay = row->Delay;
        volume = row->volume;
        return;
    }
    clipResName = "Audio/" + key;
}

bool SoundManager::GetAudioSourceTemp(const std::string& key, std::string& clipResName, bool& isLoop,
                                      float& delay, float& volume) {
    // The outputs get defaults before any test, so they hold defined values even when false is
    // returned, and LookUp can rely on them for a key without a row.
    clipResName.clear();
    isLoop = false;
    delay = 0;
    volume = 1;
    // Read through the switch, so a mute set in an earlier run holds from the first effect on.
    if (IsSoundEffectMute()) return false;
    // The mute test comes first, so an empty key is logged only while effects are audible.
    if (key.empty()) {
        engine::Log::Warning("音效Key为空。输入错误");
        return false;
    }
    LookUp(key, clipResName, isLoop, delay, volume);
    return true;
}

// Returns the cached clip or loads and remembers it for as long as the manager lives. Failures are
// not cached, so a missing path is looked up again at each request.
std::shared_ptr<engine::AudioClip> SoundManager::LoadClip(const std::string& path) {
    if (auto it = dic_AudioClip.find(path); it != dic_AudioClip.end()) return it->second;
    std::shared_ptr<engine::AudioClip> clip = engine::Resources::Load<engine::AudioClip>(path);
    if (clip) dic_AudioClip.emplace(path, clip);
    return clip;
}

bool SoundManager::StartPlayer(engine::AudioSource& source, const std::string& path, bool loop, float delay,
                               float volume) {
    std::shared_ptr<engine::AudioClip> clip = LoadClip(path);
    if (!clip) {
        engine::Log::Warning("未找到音效文件{" + path + "}");
        return false;
    }
    // The effect volume is multiplied in once, at the start: a table volume of 0.5 and a player's
    // volume of 0.6 give 0.3. The mute state is passed along, since a pooled player may be started
    // while effects are muted.
    AudioSourcePool::Start(source, std::move(clip), loop, delay, volume * SoundVolume::Effect().Get(),
                           IsSoundEffectMute());
    return true;
}

void SoundManager::PlayBackground(const std::string& key, float fadeInDuration) {
    if (key.empty()) {
        engine::Log::Warning("音效Key为空。输入错误");
        return;
    }
    // Music follows its own switch: muted effects do not silence it.
    std::string path;
    bool loop = false;
    float delay = 0, volume = 1;
    LookUp(key, path, loop, delay, volume);
    // Three arguments with a volume select the overload that takes a clip path, so this does not
    // recurse.
    PlayBackground(path, volume, fadeInDuration);
}

void SoundManager::PlayBackground(const std::string& clipResName, float volume, float fadeInDuration) {
    // The music player is added on first use and reused for later tracks, so a new track replaces
    // the old one instead of mixing with it.
    if (!sAudioBackgroundSource) {
        auto* music = gameObject()->AddComponent<engine::AudioSource>();
        music->SetPlayOnAwake(false);
        sAudioBackgroundSource = music;
    }
    engine::AudioSource* music = sAudioBackgroundSource.get();
    // Asking again for the track that is playing changes nothing, neither its fade nor its volume.
    // Once it has stopped, the same name starts it afresh.
    if (music->isPlaying() && clipResName == sLastClipResName) return;
    sLastClipResName = clipResName;
    musicTableVolume_ = volume;
    std::shared_ptr<engine::AudioClip> clip = LoadClip(clipResName);
    if (!clip) engine::Log::Warning("未找到音效文件{" + clipResName + "}");
    music->SetClip(std::move(clip));
    music->SetLoop(true);
    music->SetMute(IsBackgroundMute());
    // The fade reads its starting point from the source, so the volume must be 0 before the tween
    // is made.
    music->SetVolume(0);
    // The previous track's fade has the same player as its id. Left alive, it would compete with
    // the new one for the volume.
    engine::Tweens::Kill(music);
    // The tween can outlive the player, so its callbacks hold a reference that turns null on
    // destruction instead of the raw pointer.
    engine::Ref<engine::AudioSource> target(music);
    // On real time, like the sound itself, so a paused game still fades its music in.
    engine::Tweens::To<float>([target] { return target ? target->volume() : 0.0f; },
                              [target](float v) {
                                  if (engine::AudioSource* m = target.get()) m->SetVolume(v);
                              },
                              volume * SoundVolume::Music().Get(), fadeInDuration)
        .SetTarget(music)
        .SetId(music)
        .SetUpdate(true);
    music->Play();
}

engine::AudioSource* SoundManager::GetBackground() const {
    engine::AudioSource* music = sAudioBackgroundSource.get();
    return music && music->isPlaying() ? music : nullptr;
}

// Clearing the name makes lastClipResName empty after a stop. When nothing is playing the call
// returns early and the name stays.
void SoundManager::StopBackground() {
    engine::AudioSource* music = sAudioBackgroundSource.get();
    if (!music || !music->isPlaying()) return;
    music->Stop();
    sLastClipResName.clear();
}

// For a two-dimensional effect this hands out an idle pooled player, and minDistance is ignored.
// For a positional one it creates a child object with its own player, which the caller must put in
// players3D_ if Update is to remove it.
engine::AudioSource* SoundManager::GetIdleAudioSource(bool b_3d, float minDistance) {
    if (!b_3d) return lis_AudioSourceBuffer.Idle(*gameObject());
    engine::GameObject* go = engine::GameObject::Create(k3DName, transform());
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetSpatialBlend(1);
    source->SetRolloffMode(engine::AudioRolloffMode::Logarithmic);
    source->SetMinDistance(minDistance);
    return source;
}

engine::AudioSource* SoundManager::PlayEffect(const std::string& key) {
    std::string path;
    bool loop = false;
    float delay = 0, volume = 1;
    // A refused key ends here, before a player is taken from the pool or an id is used.
    if (!GetAudioSourceTemp(key, path, loop, delay, volume)) return nullptr;
    return PlayEffect(path, loop, delay, volume);
}

engine::AudioSource* SoundManager::PlayEffect(const std::string& clipResName, bool isLoop, float delay,
                                              float volume) {
    engine::AudioSource* source = GetIdleAudioSource(false);
    // The id is not returned but can be read from lastEffectId directly after the call. The source
    // is registered even when its clip turns out to be missing, so the returned pointer is not
    // proof that anything sounds.
    dic_AudioSource.Add(++sAutomaticId, source);
    StartPlayer(*source, clipResName, isLoop, delay, volume);
    return source;
}

// Shared by both positional overloads: a parent wins over the position, which is then ignored.
engine::AudioSource* SoundManager::Play3D(const std::string& key, float minDistance,
                                          engine::Transform* parent, const glm::vec3& position) {
    std::string path;
    bool loop = false;
    float delay = 0, volume = 1;
    if (!GetAudioSourceTemp(key, path, loop, delay, volume)) return nullptr;
    engine::AudioSource* source = GetIdleAudioSource(true, minDistance);
    if (parent) {
        // False drops the world pose, and the zero local position then puts the player exactly on
        // its parent, which it follows from there.
        source->transform()->SetParent(parent, false);
        source->transform()->SetLocalPosition({0, 0, 0});
    } else {
        source->transform()->SetLocalPosition(position);
    }
    // The counter is shared with two-dimensional effects, but this player goes into players3D_ and
    // not into the registry behind QueryEffect and StopEffect.
    ++sAutomaticId;
    players3D_.emplace_back(source);
    // The result can be ignored: with a missing clip the player is never started, and a following
    // Update finds it idle and destroys its object.
    StartPlayer(*source, path, loop, delay, volume);
    return source;
}

engine::AudioSource* SoundManager::PlayEffect(engine::Transform* parent, const std::string& key,
                                              float minDistance) {
    return Play3D(key, minDistance, parent, glm::vec3(0.0f));
}

engine::AudioSource* SoundManager::PlayEffect(const glm::vec3& position, const std::string& key,
                                              float minDistance) {
    return Play3D(key, minDistance, nullptr, position);
}

void SoundManager::Update() {
    // The callback is empty because these players belong to the pool and are reused; only their
    // ids are forgotten.
    if (!dic_AudioSource.empty())
        dic_AudioSource.RemoveFinished(mWaitRemoveList, [](engine::AudioSource&) {});
    if (players3D_.empty()) return;
    // An entry stays only while its player exists and is playing. One destroyed from elsewhere,
    // for example along with its parent, has a null reference and is dropped without a second
    // Destroy.
    std::erase_if(players3D_, [](const engine::Ref<engine::AudioSource>& ref) {
        engine::AudioSource* source = ref.get();
        if (source && source->isPlaying()) return false;
        if (source) engine::World::Destroy(source->gameObject());
        return true;
    });
}

}  // namespace grove
