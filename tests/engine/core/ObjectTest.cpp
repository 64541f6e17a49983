/*
 * Checks object lifetime and the per-frame hooks: handles, deferred destruction, lifecycle order,
 * name search, cloning, prefabs and the order behaviours run in. Test behaviours append to a
 * string vector or count their calls; the test body changes state, steps frames and compares the
 * record. A behaviour gets Awake and OnEnable first, then Start once before its first Update.
 * Hooks that write through a pointer need it set before they can run, which is why some components
 * are added inside a build scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace {

using grove::testing::EngineFixture;
using namespace engine;

// Writes through calls without a null check, and Awake is the first to do so, so calls must be set
// before Awake can run.
struct Recorder : Behaviour {
    ENGINE_CLONEABLE(Recorder)
    std::vector<std::string>* calls = nullptr;
    void Awake() override { calls->push_back("Awake"); }
    void OnEnable() override { calls->push_back("OnEnable"); }
    void Start() override { calls->push_back("Start"); }
    void Update() override { calls->push_back("Update"); }
    void OnDisable() override { calls->push_back("OnDisable"); }
    void OnDestroy() override { calls->push_back("OnDestroy"); }
};

class ObjectTest : public EngineFixture {
  protected:
    // Outlives the objects: teardown destroys them after the test body.
    std::vector<std::string> calls;
};

TEST_F(ObjectTest, RefReadsNullAfterDestroy) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Ref<Transform> tref(go->transform());
    ASSERT_TRUE(ref);
    World::DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(tref);
    // A new object in the freed slot must not revive the old handle.
    GameObject* other = GameObject::Create("b");
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<GameObject>(other).get(), other);
}

TEST_F(ObjectTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("a");
    {
        // Holds Awake back until the scope closes, which leaves time to set calls.
        World::BuildScope scope;
        go->AddComponent<Recorder>()->calls = &calls;
    }
    Ref<GameObject> ref(go);
    // The destroyed object still gets its whole first frame, Start and Update included, before
    // OnDisable and OnDestroy.
    Destroy(go);
    EXPECT_TRUE(ref) << "Destroy must not remove the object before the frame ends";
    StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}));
}

TEST_F(ObjectTest, LifecycleOrderAndInactiveObjectsWaitForAwake) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    {
        World::BuildScope scope;
        auto* r = go->AddComponent<Recorder>();
        r->calls = &calls;
    }
    StepFrames(1);
    EXPECT_TRUE(calls.empty());
    // Activation brings Awake and OnEnable, and the two frames give one Start and two Updates.
    go->SetActive(true);
    StepFrames(2);
    go->SetActive(false);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "Update", "OnDisable"}));
}

TEST_F(ObjectTest, ABehaviourSwitchedOffBeforeItsStartStartsOnceWhenSwitchedBackOn) {
    GameObject* go = GameObject::Create("a");
    Recorder* r = nullptr;
    {
        World::BuildScope scope;
        r = go->AddComponent<Recorder>();
        r->calls = &calls;
    }
    // Switched off between OnEnable and the first frame, so the Start still owed must not run in
    // the two frames that follow.
    r->SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"}));
    r->SetEnabled(true);
    // Off and on again: a Start queued by each enable would show up twice in the record.
    r->SetEnabled(false);
    r->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnEnable", "OnDisable",
                                               "OnEnable", "Start", "Update"}));
}

TEST_F(ObjectTest, ChildSearchPrefersDirectChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* deep = GameObject::Create("target", a->transform());
    // Created after the deeper one, which sits under an earlier child; a depth-first search would
    // return that one.
    GameObject* direct = GameObject::Create("target", root->transform());
    EXPECT_EQ(SceneManager::FindInChildren(root, "target"), direct);
    EXPECT_EQ(SceneManager::Find("root/a/target"), deep);
    EXPECT_EQ(SceneManager::Find("root/missing"), nullptr);
}

struct Linker : Behaviour {
    ENGINE_CLONEABLE(Linker)
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    // Remap points a reference at the clone when its target was cloned too, and leaves others as
    // they are.
    void RemapRefs(const CloneMap& map) override {
        map.Remap(inside);
        map.Remap(outside);
    }
};

TEST_F(ObjectTest, CloneRemapsReferencesInsideTheSubtreeOnly) {
    GameObject* external = GameObject::Create("external");
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    child->transform()->SetLocalPosition({1, 2, 3});
    auto* l = root->AddComponent<Linker>();
    l->inside = child;
    l->outside = external;

    GameObject* copy = Instantiate(root);
    auto* cl = copy->GetComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    ASSERT_EQ(copy->transform()->childCount(), 1);
    // The child was copied with root, so inside follows to the copy; external lies outside root
    // and stays shared.
    EXPECT_EQ(cl->inside.get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(cl->outside.get(), external);
    EXPECT_EQ(copy->transform()->GetChild(0)->localPosition(), glm::vec3(1, 2, 3));
}

TEST_F(ObjectTest, PrefabAwakeSeesTheFinishedHierarchy) {
    struct NeedsChild : Behaviour {
        ENGINE_CLONEABLE(NeedsChild)
        bool sawChild = false;
        void Awake() override { sawChild = transform()->Find("part") != nullptr; }
    };
    Prefab prefab{"thing",
                  [](GameObject& root) {
                      // Added before the child exists, so Awake would miss the child if it ran at
                      // once.
                      root.AddComponent<NeedsChild>();
                      GameObject::Create("part", root.transform());
                  },
                  {}};
    GameObject* go = Instantiate(prefab);
    EXPECT_TRUE(go->GetComponent<NeedsChild>()->sawChild);
    EXPECT_EQ(go->name(), "thing");
}

TEST_F(ObjectTest, ThrowingUpdateIsLoggedAndOthersRun) {
    struct Thrower : Behaviour {
        ENGINE_CLONEABLE(Thrower)
        void Update() override { throw std::runtime_error("boom"); }
    };
    struct Counter : Behaviour {
        ENGINE_CLONEABLE(Counter)
        int n = 0;
        void Update() override { ++n; }
    };
    // Created first, so that its throw comes before the counter's Update in the frame.
    GameObject::Create("t")->AddComponent<Thrower>();
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    StepFrames(3);
    EXPECT_EQ(c->n, 3);
    // One entry per frame: throwing does not switch the behaviour off.
    EXPECT_EQ(log.Count("boom"), 3);
}

// The frame loop only calls the per-frame hooks a class has; these are the cases where that is
// not visible from the class itself.
struct LateCounter : Behaviour {
    ENGINE_CLONEABLE(LateCounter)
    int updates = 0, lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};
struct UpdatingSubclass : LateCounter {  // says nothing of its own hooks
    void Update() override { ++updates; }
};
// A private override cannot be named from outside the class, yet the virtual call must still reach
// it.
class PrivateUpdate : public Behaviour {
  public:
    ENGINE_CLONEABLE(PrivateUpdate)
    int updates = 0;

  private:
    void Update() override { ++updates; }
};

TEST_F(ObjectTest, EveryOverriddenFrameHookRuns) {
    GameObject* go = GameObject::Create("a");
    auto* late = go->AddComponent<LateCounter>();
    auto* sub = go->AddComponent<UpdatingSubclass>();
    auto* hidden = go->AddComponent<PrivateUpdate>();
    StepFrames(3);
    EXPECT_EQ(late->lateUpdates, 3);
    // Stays 0 because LateCounter itself has no Update, though its subclass does.
    EXPECT_EQ(late->updates, 0);
    EXPECT_EQ(sub->updates, 3);
    EXPECT_EQ(sub->lateUpdates, 3);
    EXPECT_EQ(hidden->updates, 3);
}

// Each frame hook runs its behaviours in the order they went live; the per-hook lists must follow
// every enable, disable and destroy, also those made by a hook while its phase runs.
struct Ordered : Behaviour {
    ENGINE_CLONEABLE(Ordered)
    std::vector<std::string>* calls = nullptr;
    std::function<void()> onUpdate;
    void Update() override {
        calls->push_back(gameObject()->name() + ".U");
        // Runs after the entry is recorded, so changes it makes fall in the middle of the Update
        // phase.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { calls->push_back(gameObject()->name() + ".L"); }
};

TEST_F(ObjectTest, HooksRunInLiveOrderThroughEnableDisableAndDestroy) {
    std::map<std::string, Ordered*> b;
    for (const char* name : {"a", "b", "c"}) {
        b[name] = GameObject::Create(name)->AddComponent<Ordered>();
        b[name]->calls = &calls;
    }
    // Clears first, so the result holds the calls of one frame only.
    auto frame = [&] {
        calls.clear();
        StepFrames(1);
        return calls;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(frame(), (V{"a.U", "b.U", "c.U", "a.L", "b.L", "c.L"}));

    b["b"]->SetEnabled(false);
    b["b"]->SetEnabled(true);
    EXPECT_EQ(frame(), (V{"a.U", "c.U", "b.U", "a.L", "c.L", "b.L"})) << "re-enabled goes last";

    // a switches c off and d on in its Update: c is skipped at once, d waits for its Start.
    Ordered* d = GameObject::Create("d")->AddComponent<Ordered>();
    d->calls = &calls;
    // Switched off before its first frame, so d has not had its Start yet.
    d->SetEnabled(false);
    b["a"]->onUpdate = [&] {
        b["c"]->SetEnabled(false);
        d->SetEnabled(true);
        b["a"]->onUpdate = nullptr;
    };
    // c gets no LateUpdate either, since it was switched off before that phase.
    EXPECT_EQ(frame(), (V{"a.U", "b.U", "a.L", "b.L"}));
    EXPECT_EQ(frame(), (V{"a.U", "b.U", "d.U", "a.L", "b.L", "d.L"}));

    // a still runs in the next frame because its destroy waits for that frame's end.
    Destroy(b["a"]->gameObject());
    // c has been started before, so it runs in the very next frame, placed behind d.
    b["c"]->SetEnabled(true);
    EXPECT_EQ(frame(), (V{"a.U", "b.U", "d.U", "c.U", "a.L", "b.L", "d.L", "c.L"}));
    EXPECT_EQ(frame(), (V{"b.U", "d.U", "c.U", "b.L", "d.L", "c.L"}));
    b["d"] = d;
    b["b"]->gameObject()->SetActive(false);
    EXPECT_EQ(frame(), (V{"d.U", "c.U", "d.L", "c.L"}));
    // Reactivating the object counts as going live again, so b moves to the end.
    b["b"]->gameObject()->SetActive(true);
    EXPECT_EQ(frame(), (V{"d.U", "c.U", "b.U", "d.L", "c.L", "b.L"}));
    EXPECT_EQ(World::LiveCount(), 3u);
}

}  // namespace
