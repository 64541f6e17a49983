#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// Animatable floats beyond the built-in ones, registered by the module that owns the component
// (an image's colour, a camera's field of view...). Registrations stay for the process.
class AnimationProperties {
  public:
    using Setter = std::function<void(GameObject&, float)>;
    static void Register(const std::string& property, Setter setter);
    static const Setter* Find(const std::string& property);
};

}  // namespace engine
