#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "game/base/CommonInheritTool.h"

namespace engine {
class Transform;
}

namespace grove {

// Geometric reach tests around its object: a box ahead, a sector ahead, or a circle around a
// given point. Nothing in the game asks it yet.
class RangeSensing : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(RangeSensing)
    enum class RangeType { Circle = 0, Sector = 1, Rectangle = 2 };

    RangeType attactType = RangeType::Rectangle;
    RangeType skillType = RangeType::Rectangle;
    // A sector's full opening in degrees, or a rectangle's half-width.
    float f_AttackAngel = 4;
    float f_SkillAngel = 4;
    float f_AttackRadius = 10;
    float f_SkillRadius = 10;

    bool AttactRangeSensing(const engine::Transform& target,
                            std::optional<glm::vec3> skillPostion = {}) const;
    bool SkillRangeSensing(const engine::Transform& target, std::optional<glm::vec3> skillPostion = {}) const;
    bool DoRangeSensing(const engine::Transform& target, RangeType rangeType, float angel, float radius,
                        std::optional<glm::vec3> skillPostion) const;
};

}  // namespace grove
