/*
 * Sends clip events to SoundManager by their function name, with the event's text as the effect
 * key. Other names are ignored, and nothing plays while b_Play is off or no SoundManager exists.
 */
#include "game/ui/AnimatorPlaySound.h"

#include "game/audio/SoundManager.h"

namespace grove {

void AnimatorPlaySound::PlaySound(const std::string& soundName) {
    if (!b_Play) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(soundName);
}

void AnimatorPlaySound::PlaySound3D(const std::string& soundName) {
    if (!b_Play) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(transform(), soundName, k3DMinDistance);
}

void AnimatorPlaySound::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "PlaySound")
        PlaySound(event.stringParameter);
    else if (event.functionName == "PlaySound3D")
        PlaySound3D(event.stringParameter);
}

}  // namespace grove
