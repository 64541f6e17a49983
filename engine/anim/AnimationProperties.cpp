/*
 * Keeps one process-wide table of setters by property name, created on first use.
 */
#include "engine/anim/AnimationProperties.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, AnimationProperties::Setter>& Setters() {
    static std::map<std::string, AnimationProperties::Setter> setters;
    return setters;
}
}  // namespace

void AnimationProperties::Register(const std::string& property, Setter setter) {
    // A repeated name replaces the setter inside the same map node, so pointers returned by Find
    // stay valid.
    Setters()[property] = std::move(setter);
}

const AnimationProperties::Setter* AnimationProperties::Find(const std::string& property) {
    auto it = Setters().find(property);
    return it == Setters().end() ? nullptr : &it->second;
}

}  // namespace engine
