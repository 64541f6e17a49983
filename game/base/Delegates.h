/*
 * Gives short names to the engine's event and function templates, so that components declare their
 * published events in one vocabulary. The aliases create no new types: ED_Void_I and
 * ED_1Param<int> are the same type and can stand in for each other. Names with Void or Param alone
 * build on Event, while Bool and Return names build on Func, whose first argument is the result
 * type.
 */
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Event.h"

namespace engine {
// Forward declarations are enough because the aliases use these types only through pointers. Code
// that dereferences such an argument must include the full header itself.
class GameObject;
class Transform;
}  // namespace engine

namespace grove {

// The event delegate family through which components publish their events.
using ED_Void = engine::Event<>;
using ED_Void_I = engine::Event<int>;
using ED_Void_I_I = engine::Event<int, int>;
using ED_Void_I_S_G = engine::Event<int, std::string, engine::GameObject*>;
using ED_Void_B = engine::Event<bool>;
using ED_Void_F = engine::Event<float>;
using ED_Void_F_B = engine::Event<float, bool>;
using ED_Void_S = engine::Event<std::string>;
using ED_Bool = engine::Func<bool>;
using ED_Bool_I = engine::Func<bool, int>;
using ED_Void_T = engine::Event<engine::Transform*>;
using ED_Void_Go = engine::Event<engine::GameObject*>;
using ED_Void_Go_I = engine::Event<engine::GameObject*, int>;
using ED_Void_Go_I_B = engine::Event<engine::GameObject*, int, bool>;
using ED_Void_V1 = engine::Event<glm::vec2>;
using ED_Void_V1_V2 = engine::Event<glm::vec2, glm::vec2>;
using ED_Void_V1_V2_V3 = engine::Event<glm::vec2, glm::vec2, glm::vec2>;
using ED_Void_V3 = engine::Event<glm::vec3>;
using ED_Void_V3_B = engine::Event<glm::vec3, bool>;
using ED_Void_V3_I = engine::Event<glm::vec3, int>;
using ED_Void_V3_I_I = engine::Event<glm::vec3, int, int>;
using ED_Void_V3_I_I_B = engine::Event<glm::vec3, int, int, bool>;
using ED_Void_V3_F = engine::Event<glm::vec3, float>;
using ED_Void_V3_F_F = engine::Event<glm::vec3, float, float>;
using ED_Void_V3_F_F_F_S_S = engine::Event<glm::vec3, float, float, float, std::string, std::string>;

// The parameter may be a reference, as in ColliderMessage, which passes its collision on without a
// copy.
template <class P1>
using ED_1Param = engine::Event<P1>;
template <class P1, class P2>
using ED_2Param = engine::Event<P1, P2>;
template <class P1, class P2, class P3>
using ED_3Param = engine::Event<P1, P2, P3>;
template <class P1, class P2, class P3, class P4>
using ED_4Param = engine::Event<P1, P2, P3, P4>;

// In the Return family the result type T comes first and the parameters follow, so
// ED_1Param_Return<bool, int> is the same type as ED_Bool_I.
template <class T>
using ED_0Param_Return = engine::Func<T>;
template <class T, class P1>
using ED_1Param_Return = engine::Func<T, P1>;
template <class T, class P1, class P2>
using ED_2Param_Return = engine::Func<T, P1, P2>;
template <class T, class P1, class P2, class P3>
using ED_3Param_Return = engine::Func<T, P1, P2, P3>;
template <class T, class P1, class P2, class P3, class P4>
using ED_4Param_Return = engine::Func<T, P1, P2, P3, P4>;

}  // namespace grove
