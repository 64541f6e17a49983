/*
 * Tells whether a target lies within reach of the owner, by a box, a cone or a circle. The attack
 * and skill entry points differ only in the shape, angle and radius fields they pass to the shared
 * test. It reads positions and changes no state.
 */
#include "game/world/RangeSensing.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace grove {

bool RangeSensing::AttactRangeSensing(const engine::Transform& target,
                                      std::optional<glm::vec3> skillPostion) const {
    return DoRangeSensing(target, attactType, f_AttackAngel, f_AttackRadius, skillPostion);
}

bool RangeSensing::SkillRangeSensing(const engine::Transform& target,
                                     std::optional<glm::vec3> skillPostion) const {
    return DoRangeSensing(target, skillType, f_SkillAngel, f_SkillRadius, skillPostion);
}

bool RangeSensing::DoRangeSensing(const engine::Transform& target, RangeType rangeType, float angel,
                                  float radius, std::optional<glm::vec3> skillPostion) const {
    const engine::Transform& self = *transform();
    glm::vec3 v = target.position() - self.position();
    switch (rangeType) {
        case RangeType::Rectangle: {
            float ahead = glm::dot(v, self.forward());
            // `angel` is a half-width here: with 4 and radius 10, a target 9 ahead and 3 aside is
            // in, one 4 aside is out. Height along the owner's up axis is not checked.
            return ahead > 0 && ahead <= radius && std::abs(glm::dot(v, self.right())) < angel;
        }
        case RangeType::Sector: {
            float d = glm::length(v);
            // A target on the owner has no direction; it counts as straight ahead.
            float degrees = 0;
            if (d > 1e-5f)
                degrees = glm::degrees(std::acos(glm::clamp(glm::dot(v / d, self.forward()), -1.0f, 1.0f)));
            // An opening of 90 accepts up to 45 degrees off forward.
            return degrees < angel * 0.5f && d < radius;
        }
        case RangeType::Circle:
            // Without a point there is no circle, so the answer is false.
            return skillPostion && glm::distance(target.position(), *skillPostion) <= radius;
    }
    return false;
}

}  // namespace grove
