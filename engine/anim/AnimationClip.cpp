/*
 * Stores the named float tracks and timed events of a clip. Both ways of adding events leave them
 * sorted by time, with equal times in insertion order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

// A negative length becomes 0, as in SetLength.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length > 0 ? length : 0), loop_(loop) {}

void AnimationClip::AddTrack(std::string path, std::string property, AnimationCurve curve) {
    tracks_.push_back({std::move(path), std::move(property), std::move(curve)});
}

void AnimationClip::AddVectorTrack(const std::string& path, const std::string& property,
                                   const std::vector<std::pair<float, glm::vec3>>& keys) {
    static constexpr const char* kAxes[] = {".x", ".y", ".z"};
    // A track drives a single float, so a vector key is split over three curves that share its
    // times.
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<std::pair<float, float>> points;
        points.reserve(keys.size());
        for (auto& [t, v] : keys) points.emplace_back(t, v[axis]);
        AddTrack(path, property + kAxes[axis], AnimationCurve::Polyline(points));
    }
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // The upper bound lies behind equal times: adding 1.0 to events at 0.5, 1.0 and 2.0 inserts
    // before 2.0.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

int AnimationClip::RemoveEvents(const std::function<bool(const AnimationEvent&)>& match) {
    // The events that stay keep their relative order, so no new sort is needed.
    auto it = std::remove_if(events_.begin(), events_.end(), match);
    int removed = static_cast<int>(events_.end() - it);
    events_.erase(it, events_.end());
    return removed;
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    events_ = std::move(events);
    std::stable_sort(events_.begin(), events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace engine
