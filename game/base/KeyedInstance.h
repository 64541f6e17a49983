#pragma once
#include <map>

#include "engine/core/Object.h"
#include "engine/core/Statics.h"

namespace grove {

// The live object of each key, for a component class T that mixes this in: the first live object
// of a key keeps its place, a destroyed one reads as null, and the process-wide reset forgets them.
template <class Key, class T>
class KeyedInstance {
  public:
    // The live object of the key, or null.
    static T* Instance(Key key) {
        auto& instances = Instances();
        auto it = instances.find(key);
        return it == instances.end() ? nullptr : it->second.get();
    }
    // Registers `object` unless a live object holds the key already.
    static void AddInstance(Key key, T* object) {
        if (Instance(key)) return;
        Instances()[key] = object;
    }
    static void RemoveInstance(Key key) { Instances().erase(key); }

  protected:
    KeyedInstance() = default;
    KeyedInstance(const KeyedInstance&) = default;

  private:
    static std::map<Key, engine::Ref<T>>& Instances() {
        static std::map<Key, engine::Ref<T>> instances;
        static bool registered = false;
        if (!registered) {
            registered = true;
            engine::Statics::OnReset([] { instances.clear(); });
        }
        return instances;
    }
};

}  // namespace grove
