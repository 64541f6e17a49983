#pragma once
#include "game/ui/effects/ParticleSystemTarget.h"

namespace grove {

// The same homing without the reward panel: plays towards a target from where it stands.
class ParticleSystemFly : public ParticleSystemTarget {
  public:
    ENGINE_CLONEABLE(ParticleSystemFly)

    void Play(engine::Transform* end) { PlayTowards(end); }

  protected:
    float TickInterval() const override { return 0.05f; }
};

}  // namespace grove
