#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

// Base of every engine object. Each object holds a slot in the object table; destroying it bumps
// the slot's generation, so every Ref to it reads null from then on.
class Object {
  public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

  protected:
    // Copies give a new identity; only the name is carried over.
    Object(const Object& other);

  private:
    void Register();
    std::string name_;
    int instanceId_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

namespace detail {
struct ObjectSlot {
    Object* obj = nullptr;
    uint32_t generation = 1;
};
// The object table's slots as the table last placed them (Object.cpp keeps both up to date), so
// that resolving a Ref, done everywhere every frame, is a bounds check and a compare.
inline ObjectSlot* objectSlots = nullptr;
inline uint32_t objectSlotCount = 0;
// The live object at (slot, generation), or null.
inline Object* ResolveObject(uint32_t slot, uint32_t generation) {
    if (slot >= objectSlotCount) return nullptr;
    const ObjectSlot& s = objectSlots[slot];
    return s.generation == generation ? s.obj : nullptr;
}
}  // namespace detail

// Weak handle that reads as null once its object is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) {
        if (obj) {
            slot_ = obj->slot();
            gen_ = obj->generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (gen_ == 0) return nullptr;
        return static_cast<T*>(detail::ResolveObject(slot_, gen_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    // True when this handle was ever set, even if the object is gone since.
    bool WasSet() const { return gen_ != 0; }
    void Reset() { slot_ = 0, gen_ = 0; }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

  private:
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

// Old-to-new mapping built while cloning a hierarchy; references into the cloned subtree are
// pointed at the copies, references outside it are kept.
class CloneMap {
  public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    Object* Find(const Object* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* old = ref.get())
            if (Object* n = Find(old)) ref = Ref<T>(static_cast<T*>(n));
    }
    template <class T>
    void Remap(T*& ptr) const {
        if (ptr)
            if (Object* n = Find(ptr)) ptr = static_cast<T*>(n);
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
