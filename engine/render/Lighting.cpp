/*
 * Keeps the single shared Lighting, created on first use and returned to its defaults on a Statics
 * reset.
 */
#include "engine/render/Lighting.h"

#include "engine/core/Statics.h"

namespace engine {

Lighting& Lighting::current() {
    static Lighting lighting;
    static bool registered = false;
    if (!registered) {
        registered = true;
        Statics::OnReset([] { lighting = Lighting{}; });
    }
    return lighting;
}

}  // namespace engine
