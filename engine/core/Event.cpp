/*
 * Hands out listener tokens from 1 upwards, as 0 marks keys without one.
 */
#include "engine/core/Event.h"

namespace engine {

ListenerKey ListenerKey::Token() {
    static uint64_t next = 1;
    ListenerKey k;
    k.token = next++;
    return k;
}

}  // namespace engine
