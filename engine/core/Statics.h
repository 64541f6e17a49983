#pragma once
#include <functional>
#include <string>
#include <typeinfo>

namespace engine {

// Process-wide state (singleton caches, static stores) registers how to forget itself, so that
// a test can start from a clean process state and a restart can be simulated in one process.
class Statics {
  public:
    static void OnReset(std::function<void()> reset);
    static void ResetAll();
};

// The class name without namespaces ("grove::TimeManager" -> "TimeManager").
std::string ShortTypeName(const std::type_info& type);
template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace engine
