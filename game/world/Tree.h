#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/base/CommonInheritTool.h"
#include "game/world/MoveType.h"

namespace engine {
class Collider;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace grove {

struct TreeTemplate;

// A tree on the map. It grows in (or is thrown, or just stands there), becomes ripe, and when
// the character's harvest volume walks into it, it shakes and splits into drops.
class Tree : public CommonInheritTool {
  public:
    ENGINE_CLONEABLE(Tree)

    // Pooled effect shown where the tree disappears; empty for none.
    std::string str_Effect_Die;
    engine::Ref<engine::Rigidbody> rig;
    std::vector<engine::Ref<engine::Collider>> colliders;
    engine::Ref<engine::Transform> tran_model;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    double indexSave = 0;
    bool b_ripe = false;
    // The harvest shake.
    float duration = 0.4f;
    float strength = 10;
    int vibrato = 10;
    float randomness = 90;

    // The harvest volume's layer.
    static constexpr int kHarvestLayer = 11;
    // A thrown tree lands and becomes ripe after this many seconds.
    static constexpr float kThrowSeconds = 1.0f;
    static constexpr float kThrowRipeDelay = 0.9f;

    const std::shared_ptr<TreeTemplate>& TempData() const { return tempData; }
    // Also gives the model the kind's mesh and its own copy of the kind's material.
    void SetTempData(std::shared_ptr<TreeTemplate> temp);

    // Finds the body and the colliders and switches the colliders off.
    void LoadState() override;
    virtual void Init(MoveType moveType, glm::vec3 toPoint);
    void Ripe();
    // Shakes without harvesting (the debug key).
    void Shake(float seconds);

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
    void RemapRefs(const engine::CloneMap& map) override;

  private:
    void SetCollidersEnabled(bool enabled);
    void Harvest();
    void Split();

    std::shared_ptr<TreeTemplate> tempData;
};

}  // namespace grove
