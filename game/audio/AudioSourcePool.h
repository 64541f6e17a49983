#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace grove {

// Two-dimensional effect players on children "_sound2D" of an owner object: the first silent one
// in creation order is reused, a new one is made when all play. The pool never shrinks.
class AudioSourcePool {
  public:
    static constexpr const char* kChildName = "_sound2D";

    engine::AudioSource* Idle(engine::GameObject& owner);
    void SetMute(bool mute);
    const std::vector<engine::Ref<engine::AudioSource>>& players() const { return players_; }

    // Sets the player up and starts it (after `delay` seconds when positive).
    static void Start(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip, bool loop,
                      float delay, float volume, bool mute);

  private:
    std::vector<engine::Ref<engine::AudioSource>> players_;
};

}  // namespace grove
