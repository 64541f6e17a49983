#include "engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
};
// Lower instance id first, so a pair has one key and events go out in a fixed order.
using PairKey = std::pair<int, int>;

struct PhysicsState {
    std::unique_ptr<b2World> world;
    std::vector<Collider*> colliders;
    // The colliders that are live or still have a body: all that a step has to sync.
    std::vector<Collider*> awake;
    // The non-kinematic rigidbodies: all that a step moves.
    std::vector<Rigidbody*> bodies;
    // Bit b of ignore[a]: layers a and b never touch.
    std::array<uint32_t, 32> ignore{};
    glm::vec3 gravity{0, -9.81f, 0};
    std::optional<float> ground = 0.0f;
    std::map<PairKey, Pair> touching;
};

uint32_t LayerBit(int layer) {
    return 1u << static_cast<uint32_t>(layer & 31);
}

PhysicsState& P();
b2World& WorldOf(PhysicsState& p);

void ForgetPairs(PhysicsState& p, const Collider* c) {
    int id = c->GetInstanceID();
    for (auto it = p.touching.begin(); it != p.touching.end();)
        it = it->first.first == id || it->first.second == id ? p.touching.erase(it) : std::next(it);
}

void AddFixture(b2Body* body, const b2Shape& shape, Collider* c) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = true;
    def.density = 0;
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    body->CreateFixture(&def);
}

void BuildFixtures(b2Body* body, const GroundShape& g, Collider* c) {
    while (b2Fixture* f = body->GetFixtureList()) body->DestroyFixture(f);
    // Box2D needs some extent; a zero-sized collider still touches what covers its centre.
    const float minSize = b2_linearSlop;
    switch (g.kind) {
        case GroundShape::Kind::Circle: {
            b2CircleShape circle;
            circle.m_radius = std::max(g.radius, minSize);
            AddFixture(body, circle, c);
            break;
        }
        case GroundShape::Kind::Box: {
            b2PolygonShape box;
            box.SetAsBox(std::max(g.halfExtents.x, minSize), std::max(g.halfExtents.y, minSize), b2Vec2(0, 0),
                         g.angle);
            AddFixture(body, box, c);
            break;
        }
        case GroundShape::Kind::Capsule: {
            b2PolygonShape middle;
            const float r = std::max(g.radius, minSize);
            middle.SetAsBox(g.halfLength, r, b2Vec2(0, 0), g.angle);
            AddFixture(body, middle, c);
            const b2Vec2 axis(std::cos(g.angle), std::sin(g.angle));
            for (float side : {-1.0f, 1.0f}) {
                b2CircleShape end;
                end.m_radius = r;
                end.m_p = side * g.halfLength * axis;
                AddFixture(body, end, c);
            }
            break;
        }
    }
}

void Integrate(PhysicsState& p, Rigidbody* rb, float dt) {
    GameObject* go = rb->gameObject();
    if (rb->isKinematic() || !go || !go->activeInHierarchy()) return;
    glm::vec3 v = rb->velocity();
    if (rb->useGravity()) v += p.gravity * dt;
    glm::vec3 pos = go->transform()->position() + v * dt;
    if (p.ground && pos.y < *p.ground && v.y <= 0) {
        pos.y = *p.ground;
        v = glm::vec3(0);
    }
    go->transform()->SetPosition(pos);
    rb->SetVelocity(v);
}

bool Eligible(const PhysicsState& p, const Collider* a, const Collider* b) {
    GameObject* ga = a->gameObject();
    GameObject* gb = b->gameObject();
    if (!ga || !gb || ga == gb) return false;
    if (p.ignore[ga->layer() & 31] & LayerBit(gb->layer())) return false;
    Rigidbody* ra = a->attachedRigidbody();
    return !ra || ra != b->attachedRigidbody();
}

// Behaviours that hear about a contact of `c`: those on its object and on its rigidbody's object.
std::vector<Ref<Behaviour>> Listeners(const Collider& c) {
    std::vector<Ref<Behaviour>> out;
    auto add = [&out](GameObject* go) {
        go->ForEachComponent<Behaviour>([&out](Behaviour* b) { out.emplace_back(b); });
    };
    add(c.gameObject());
    if (Rigidbody* rb = c.attachedRigidbody(); rb && rb->gameObject() != c.gameObject())
        add(rb->gameObject());
    return out;
}

bool Live(const Ref<Collider>& c) {
    return c && c->inWorld() && c->isActiveAndEnabled();
}

glm::vec3 VelocityOf(const Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->velocity() : glm::vec3(0);
}

// Tells `self`'s side about `other`.
void Notify(const Ref<Collider>& self, const Ref<Collider>& other, bool trigger, bool enter, bool needLive) {
    auto usable = [&] { return needLive ? Live(self) && Live(other) : self && other; };
    if (!usable()) return;
    for (auto& ref : Listeners(*self)) {
        if (!usable()) return;
        Behaviour* b = ref.get();
        if (!b) continue;
        if (trigger) {
            World::Guard(enter ? "OnTriggerEnter" : "OnTriggerExit", b, [&] {
                if (enter)
                    b->OnTriggerEnter(*other);
                else
                    b->OnTriggerExit(*other);
            });
            continue;
        }
        Collision info{other.get(), other->attachedRigidbody(), other->gameObject(), other->transform(),
                       VelocityOf(*other) - VelocityOf(*self)};
        World::Guard(enter ? "OnCollisionEnter" : "OnCollisionExit", b, [&] {
            if (enter)
                b->OnCollisionEnter(info);
            else
                b->OnCollisionExit(info);
        });
    }
}

}  // namespace

// The bookkeeping that colliders and rigidbodies keep for the world.
class PhysicsWorld {
  public:
    static PhysicsState& State();
    static bool LayersMeet(const Collider* a, const Collider* b);
    static void Refilter(Collider* c);
    static void RefilterAll(PhysicsState& p);
    template <class T, int T::*Index>
    static void RemoveAt(std::vector<T*>& list, T* item);
    template <class T, int T::*Index>
    static void Add(std::vector<T*>& list, T* item);
    static void DestroyBody(PhysicsState& p, Collider* c);
    static void Sync(PhysicsState& p, Collider* c);
};

// Never destroyed: colliders may outlive the statics at process exit.
PhysicsState& PhysicsWorld::State() {
    static PhysicsState* p = [] {
        auto* state = new PhysicsState;
        Statics::OnReset([state] {
            for (Collider* c : state->colliders) c->body_ = nullptr;
            auto colliders = std::move(state->colliders);
            auto awake = std::move(state->awake);
            auto bodies = std::move(state->bodies);
            *state = PhysicsState{};
            state->colliders = std::move(colliders);
            state->awake = std::move(awake);
            state->bodies = std::move(bodies);
        });
        return state;
    }();
    return *p;
}

template <class T, int T::*Index>
void PhysicsWorld::RemoveAt(std::vector<T*>& list, T* item) {
    int& index = item->*Index;
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    T* last = list.back();
    list[index] = last;
    last->*Index = index;
    list.pop_back();
    index = -1;
}

template <class T, int T::*Index>
void PhysicsWorld::Add(std::vector<T*>& list, T* item) {
    if (item->*Index >= 0) return;
    item->*Index = static_cast<int>(list.size());
    list.push_back(item);
}

bool PhysicsWorld::LayersMeet(const Collider* a, const Collider* b) {
    return !(P().ignore[a->bodyLayer_ & 31] & LayerBit(b->bodyLayer_));
}

// Pairs a body's fixtures again under the current layers (Box2D drops or finds them next step).
void PhysicsWorld::Refilter(Collider* c) {
    for (b2Fixture* f = c->body_->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::RefilterAll(PhysicsState& p) {
    for (Collider* c : p.colliders)
        if (c->body_) Refilter(c);
}

namespace {
// Box2D asks before it pairs two fixtures: colliders on layers that never touch get no contact,
// so their overlaps are never tested.
class LayerFilter final : public b2ContactFilter {
  public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        auto* ca = reinterpret_cast<const Collider*>(a->GetUserData().pointer);
        auto* cb = reinterpret_cast<const Collider*>(b->GetUserData().pointer);
        return !ca || !cb || PhysicsWorld::LayersMeet(ca, cb);
    }
};

b2World& WorldOf(PhysicsState& p) {
    static LayerFilter filter;
    if (!p.world) {
        p.world = std::make_unique<b2World>(b2Vec2(0, 0));
        p.world->SetContactFilter(&filter);
    }
    return *p.world;
}
}  // namespace

void PhysicsWorld::DestroyBody(PhysicsState& p, Collider* c) {
    if (!c->body_) return;
    if (p.world) p.world->DestroyBody(c->body_);
    c->body_ = nullptr;
    ForgetPairs(p, c);
}

// Puts the body where the transform is (creating, rebuilding or removing it as needed).
void PhysicsWorld::Sync(PhysicsState& p, Collider* c) {
    const bool want = c->isActiveAndEnabled() && c->gameObject() && !c->gameObject()->isDestroying();
    if (c->body_ && (!want || c->bodyDisables_ != c->disables_)) DestroyBody(p, c);
    if (!want) return;
    // Most colliders stand still: one whose placement, outline and layer are as at its last sync
    // has nothing to update, and sleeps through the step (see below).
    const unsigned long long placement = c->transform()->worldChanges();
    const int layer = c->gameObject()->layer();
    if (c->body_ && placement == c->syncedPlacement_ && c->shapeEdits_ == c->syncedEdits_ &&
        layer == c->bodyLayer_) {
        c->body_->SetAwake(false);
        return;
    }
    c->syncedPlacement_ = placement;
    c->syncedEdits_ = c->shapeEdits_;
    const glm::vec3 centre = c->worldCenter();
    const glm::vec3 right = c->transform()->right();
    const float angle = std::abs(right.x) + std::abs(right.z) > 1e-6f ? std::atan2(right.z, right.x) : 0.0f;
    GroundShape shape = c->ComputeShape();
    if (!c->body_) {
        c->bodyLayer_ = layer;
        b2BodyDef def;              // awake, so its first step tests its overlaps
        def.type = b2_dynamicBody;  // contacts need a dynamic body on one side
        def.allowSleep = false;
        def.gravityScale = 0;
        def.fixedRotation = true;
        def.position.Set(centre.x, centre.z);
        def.angle = angle;
        def.userData.pointer = reinterpret_cast<uintptr_t>(c);
        c->body_ = WorldOf(p).CreateBody(&def);
        c->bodyDisables_ = c->disables_;
        BuildFixtures(c->body_, shape, c);
        c->built_ = shape;
        return;
    }
    // Moving a body re-files its fixtures in the broad phase; most colliders stand still. A body
    // that neither moved nor changed shape sleeps through the step: the contact manager then
    // skips the overlap tests between two such bodies, whose answer cannot have changed.
    const b2Vec2 at(centre.x, centre.z);
    bool changed = false;
    if (c->body_->GetPosition() != at || c->body_->GetAngle() != angle) {
        c->body_->SetTransform(at, angle);
        changed = true;
    }
    if (!(shape == c->built_)) {
        BuildFixtures(c->body_, shape, c);
        c->built_ = shape;
        changed = true;
    }
    if (layer != c->bodyLayer_) {
        c->bodyLayer_ = layer;
        Refilter(c);
        changed = true;
    }
    c->body_->SetAwake(changed);
}

namespace {
PhysicsState& P() {
    return PhysicsWorld::State();
}
}  // namespace

void Physics::Install() {
    FrameLoop::hooks().physicsStep = &Physics::Step;
}

void Physics::Register(Collider* c) {
    PhysicsWorld::Add<Collider, &Collider::registryIndex_>(P().colliders, c);
}

void Physics::Unregister(Collider* c) {
    PhysicsState& p = P();
    PhysicsWorld::DestroyBody(p, c);
    ForgetPairs(p, c);
    PhysicsWorld::RemoveAt<Collider, &Collider::registryIndex_>(p.colliders, c);
    PhysicsWorld::RemoveAt<Collider, &Collider::awakeIndex_>(p.awake, c);
}

void Physics::Wake(Collider* c) {
    PhysicsWorld::Add<Collider, &Collider::awakeIndex_>(P().awake, c);
}

void Physics::Register(Rigidbody* r) {
    PhysicsWorld::Add<Rigidbody, &Rigidbody::registryIndex_>(P().bodies, r);
}

void Physics::Unregister(Rigidbody* r) {
    PhysicsWorld::RemoveAt<Rigidbody, &Rigidbody::registryIndex_>(P().bodies, r);
}

void Physics::KinematicChanged(Rigidbody* r) {
    if (r->isKinematic())
        Unregister(r);
    else
        Register(r);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    PhysicsState& p = P();
    if (ignore) {
        p.ignore[a] |= LayerBit(b);
        p.ignore[b] |= LayerBit(a);
    } else {
        p.ignore[a] &= ~LayerBit(b);
        p.ignore[b] &= ~LayerBit(a);
    }
    PhysicsWorld::RefilterAll(p);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (P().ignore[a] & LayerBit(b)) != 0;
}

glm::vec3 Physics::gravity() {
    return P().gravity;
}
void Physics::SetGravity(const glm::vec3& g) {
    P().gravity = g;
}
std::optional<float> Physics::groundHeight() {
    return P().ground;
}
void Physics::SetGroundHeight(std::optional<float> height) {
    P().ground = height;
}
int Physics::touchingPairCount() {
    return static_cast<int>(P().touching.size());
}

void Physics::Step(float dt) {
    PhysicsState& p = P();
    for (size_t i = 0; i < p.bodies.size(); ++i) Integrate(p, p.bodies[i], dt);
    for (size_t i = 0; i < p.awake.size();) {
        Collider* c = p.awake[i];
        PhysicsWorld::Sync(p, c);
        // Off and out of the world: nothing to sync until it goes live again.
        if (!c->body_ && !c->isActiveAndEnabled())
            PhysicsWorld::RemoveAt<Collider, &Collider::awakeIndex_>(p.awake, c);
        else
            ++i;
    }
    if (!p.world) return;
    // Every body is placed by Sync and never moves by itself, so a full world step (solving
    // islands, integrating, and timing each phase with the wall clock) only costs time: finding
    // new overlaps and updating the existing ones is all the sensors need. The world hands its
    // contact manager out read-only; it is the world's own, never a constant object.
    auto& contacts = const_cast<b2ContactManager&>(p.world->GetContactManager());
    contacts.FindNewContacts();
    contacts.Collide();

    std::map<PairKey, Pair> now;
    for (b2Contact* contact = p.world->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        auto* a = reinterpret_cast<Collider*>(contact->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider*>(contact->GetFixtureB()->GetUserData().pointer);
        if (!a || !b || a == b || !Eligible(p, a, b)) continue;
        if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
        PairKey key{a->GetInstanceID(), b->GetInstanceID()};
        if (now.count(key)) continue;
        auto old = p.touching.find(key);
        now.emplace(key,
                    old != p.touching.end() ? old->second : Pair{a, b, a->isTrigger() || b->isTrigger()});
    }
    std::vector<Pair> entered, exited;
    for (auto& [key, pair] : now)
        if (!p.touching.count(key)) entered.push_back(pair);
    for (auto& [key, pair] : p.touching)
        if (!now.count(key)) exited.push_back(pair);
    p.touching = std::move(now);

    // Listeners may switch colliders off or destroy them; each call checks both sides again.
    for (const Pair& pair : exited) {
        Notify(pair.a, pair.b, pair.trigger, false, false);
        Notify(pair.b, pair.a, pair.trigger, false, false);
    }
    for (const Pair& pair : entered) {
        Notify(pair.a, pair.b, pair.trigger, true, true);
        Notify(pair.b, pair.a, pair.trigger, true, true);
    }
}

}  // namespace engine
