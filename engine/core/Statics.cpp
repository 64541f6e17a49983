/*
 * Keeps a list of reset callbacks to run on demand, and turns type names into short readable ones.
 */
#include "engine/core/Statics.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void Statics::OnReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void Statics::ResetAll() {
    // Runs in order of registration; callbacks stay registered for the next reset.
    for (auto& r : Resets()) r();
}

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangled text is allocated with malloc, hence std::free. On failure the raw name is
    // used.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                             std::free);
    std::string name = status == 0 && d ? d.get() : type.name();
    // Drop template arguments' namespaces too: keep the text after the last "::" outside <>.
    int depth = 0;
    size_t cut = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // Only a "::" outside the brackets moves the cut: "a::List<b::Item>" gives
        // "List<b::Item>".
        if (depth == 0 && name.compare(i, 2, "::") == 0) cut = i + 2;
    }
    return name.substr(cut);
}

}  // namespace engine
