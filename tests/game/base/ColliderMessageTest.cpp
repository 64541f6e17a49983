/*
 * Checks that trigger enters are passed on just for objects whose layer is in the relay's mask.
 * The fixture puts a trigger sphere and the relay on one object and collects the names of reported
 * visitors in `seen`. The test creates visitors first and then advances time, since the overlaps
 * are found while physics steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/base/ColliderMessage.h"

namespace {

using grove::ColliderMessage;
using grove::testing::EngineFixture;
using namespace engine;

class ColliderMessageTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Physics::Install();
        relayObject = GameObject::Create("relay");
        relayObject->AddComponent<SphereCollider>()->SetTrigger(true);
        relay = relayObject->AddComponent<ColliderMessage>();
        relay->ED_TriggerEnter.Add([this](Collider& other) { seen.push_back(other.gameObject()->name()); });
    }
    GameObject* Visitor(const std::string& name, int layer) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->AddComponent<SphereCollider>()->SetTrigger(true);
        return go;
    }
    GameObject* relayObject = nullptr;
    ColliderMessage* relay = nullptr;
    std::vector<std::string> seen;
};

TEST_F(ColliderMessageTest, ForwardsOnlyLayersInTheMaskLayer31Included) {
    // Bit 31 is the top bit of a 32-bit mask, and its sign bit if the mask is signed, so a wrong
    // shift or comparison would show here first.
    relay->layerMask = ColliderMessage::LayerBit(31) | ColliderMessage::LayerBit(10);
    Visitor("on31", 31);
    Visitor("on10", 10);
    Visitor("on11", 11);
    AdvanceSeconds(0.1);
    // Sorted so that the test does not depend on the order in which the enters arrive.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"on10", "on31"}));
    AdvanceSeconds(0.5);
    EXPECT_EQ(seen.size(), 2u) << "one enter per pair, not one per step";
}

}  // namespace
