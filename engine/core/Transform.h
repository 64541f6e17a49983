#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Position, rotation and scale relative to the parent; y is up, z forward, angles in degrees.
class Transform : public Component {
  public:
    Transform() = default;
    ENGINE_CLONEABLE(Transform)

    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        LocalChanged();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        if (q == localRotation_) return;
        localRotation_ = q;
        LocalChanged();
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        LocalChanged();
    }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }

    // Both kept until the local values of this transform or of one above it change.
    const glm::mat4& localMatrix() const { return localDirty_ ? ComputeLocal() : local_; }
    const glm::mat4& localToWorldMatrix() const { return worldDirty_ ? ComputeWorld() : world_; }
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    // Counts the changes to the world placement (this transform's local values or those of one
    // above it) up to now: what follows a transform keeps the count and compares it later.
    unsigned long long worldChanges() const {
        localToWorldMatrix();  // a clean matrix makes the next change count
        return worldChanges_;
    }

    // True for transforms that carry a rectangle (canvas elements).
    bool hasRect() const { return hasRect_; }

    Transform* parent() const { return parent_; }
    // Counts the parent changes of every transform: what depends on the shape of the hierarchy
    // compares it with the count it last saw.
    static unsigned long long reparentCount() { return reparentCount_; }
    // With worldPositionStays the object keeps its world placement; otherwise its local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // A direct child by name, or a path "A/B/C" of direct children.
    Transform* Find(std::string_view path) const;

    // Euler degrees in the engine's order (z, then x, then y) to a rotation and back.
    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

    Transform(const Transform& other);

  protected:
    struct WithRect {};
    explicit Transform(WithRect) : hasRect_(true) {}

  private:
    friend class GameObject;
    const glm::mat4& ComputeLocal() const;
    const glm::mat4& ComputeWorld() const;
    void DetachFromParent();
    void LocalChanged() {
        localDirty_ = true;
        WorldChanged();
    }
    // A dirty world matrix means dirty ones all the way down (a child's is computed from its
    // parent's), so marking stops where it finds one already marked.
    void WorldChanged() {
        if (worldDirty_) return;
        worldDirty_ = true;
        ++worldChanges_;
        for (Transform* c : children_) c->WorldChanged();
    }
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 local_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool localDirty_ = true;
    mutable bool worldDirty_ = true;
    unsigned long long worldChanges_ = 0;
    bool hasRect_ = false;
    static inline unsigned long long reparentCount_ = 0;
};

}  // namespace engine
