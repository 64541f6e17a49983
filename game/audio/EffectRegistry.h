#pragma once
#include <map>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace grove {

// Effects started by id and not yet seen finished.
class EffectRegistry {
  public:
    void Add(int id, engine::AudioSource* source) { players_[id] = source; }
    engine::AudioSource* Query(int id) const;
    bool IsPlaying(int id) const;
    float Time(int id) const;
    void Stop(int id);
    void StopAll();
    bool empty() const { return players_.empty(); }

    // Unregisters every player that is gone or silent, handing the live ones to `finished`
    // first; `scratch` is reused between frames.
    template <class F>
    void RemoveFinished(std::vector<int>& scratch, F&& finished) {
        scratch.clear();
        for (auto& [id, ref] : players_)
            if (!ref || !ref->isPlaying()) scratch.push_back(id);
        for (int id : scratch) {
            auto it = players_.find(id);
            if (engine::AudioSource* source = it->second.get()) finished(*source);
            players_.erase(it);
        }
    }

  private:
    std::map<int, engine::Ref<engine::AudioSource>> players_;
};

}  // namespace grove
