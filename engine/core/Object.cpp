#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct ObjectTable {
    std::vector<detail::ObjectSlot> slots;
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
};

// Never destroyed: objects may outlive the statics at process exit.
ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable;
    return *table;
}

}  // namespace

Object::Object() {
    Register();
}
Object::Object(std::string name) : name_(std::move(name)) {
    Register();
}
Object::Object(const Object& other) : name_(other.name_) {
    Register();
}

void Object::Register() {
    ObjectTable& t = Table();
    instanceId_ = t.nextInstanceId++;
    if (!t.freeSlots.empty()) {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
        detail::objectSlots = t.slots.data();
        detail::objectSlotCount = static_cast<uint32_t>(t.slots.size());
    }
    t.slots[slot_].obj = this;
    generation_ = t.slots[slot_].generation;
}

Object::~Object() {
    ObjectTable& t = Table();
    detail::ObjectSlot& s = t.slots[slot_];
    s.obj = nullptr;
    // Generation 0 means "never set" in a Ref, so skip it on wrap-around.
    if (++s.generation == 0) s.generation = 1;
    t.freeSlots.push_back(slot_);
}

}  // namespace engine
