#pragma once
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

// One key of a curve; tangents are slopes (value per second). An infinite tangent holds the
// value until the next key.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A float over time through Hermite segments between keys; before the first key and after the
// last one the curve holds the end values.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight segments through the points (each key's tangents are its segments' slopes).
    static AnimationCurve Polyline(const std::vector<std::pair<float, float>>& points);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1) {
        return Polyline({{t0, v0}, {t1, v1}});
    }
    // Flat tangents at both ends: a smooth start and stop.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;
    // Keeps the keys ordered by time.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  private:
    void Sort();
    std::vector<Keyframe> keys_;
};

}  // namespace engine
