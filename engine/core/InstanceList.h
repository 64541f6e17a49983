#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// A base that keeps every live object of `T` (made or copied, not yet destroyed) in a list, for
// what must visit all of them without searching the scenes.
template <class T>
class InstanceList {
  public:
    // In the order they were made; the list changes as objects come and go.
    static std::vector<T*> All() {
        std::vector<T*> out;
        out.reserve(List().size());
        for (InstanceList* i : List()) out.push_back(static_cast<T*>(i));
        return out;
    }

  protected:
    InstanceList() { List().push_back(this); }
    InstanceList(const InstanceList&) : InstanceList() {}
    InstanceList& operator=(const InstanceList&) { return *this; }
    ~InstanceList() {
        auto& list = List();
        list.erase(std::find(list.begin(), list.end(), this));
    }

  private:
    static std::vector<InstanceList*>& List() {
        static std::vector<InstanceList*> list;
        return list;
    }
};

}  // namespace engine
