#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

// A call made when a playing clip reaches `time` (seconds): the receivers on the animated
// object get the function name and its one argument of each kind.
struct AnimationEvent {
    AnimationEvent() = default;
    AnimationEvent(float at, std::string function, std::string text = "", int number = 0, float value = 0)
        : time(at),
          functionName(std::move(function)),
          stringParameter(std::move(text)),
          intParameter(number),
          floatParameter(value) {}

    float time = 0;
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
};

// One animated float: `property` of the object at `path` below the animated object ("" is the
// object itself). Built in: "localPosition.x|y|z", "localScale.x|y|z", "localEulerAngles.x|y|z"
// and "alpha" (of the object's canvas group); more can be registered (AnimationProperties).
struct AnimationTrack {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

// Keyframed tracks and events. Clips are shared (by the states of a controller and by every
// animator using it), so an event added at run time fires on every object that plays the clip.
class AnimationClip {
  public:
    explicit AnimationClip(std::string name, float length = 1, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds > 0 ? seconds : 0; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    void AddTrack(std::string path, std::string property, AnimationCurve curve);
    // Three straight-segment tracks "<property>.x|y|z" through the keys (time, value).
    void AddVectorTrack(const std::string& path, const std::string& property,
                        const std::vector<std::pair<float, glm::vec3>>& keys);
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

    // Events stay ordered by time (equal times keep the order they were added in).
    void AddEvent(AnimationEvent event);
    // Removes the events for which `match` is true; returns how many went.
    int RemoveEvents(const std::function<bool(const AnimationEvent&)>& match);
    void SetEvents(std::vector<AnimationEvent> events);
    const std::vector<AnimationEvent>& events() const { return events_; }

  private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
