#pragma once
// Which component operations animation events may call, by name. C++ cannot look an operation
// up by its name, so each one is registered once, typically next to its component:
//   engine::RegisterAnimationEvent<Enemy>("OnDeathAnimFinish", &Enemy::OnDeathAnimFinish);
// An event named "OnDeathAnimFinish" then reaches every Enemy on the animator's object, and one
// named "Enemy.OnDeathAnimFinish" only Enemy components.
#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

#include <functional>
#include <string>
#include <type_traits>

namespace engine {

class SceneObject;

namespace animation_detail {
// Returns true when the component was of the handler's type and the operation ran.
using Invoker = std::function<bool(Component&)>;
void Register(const std::string& operation, const std::string& typeName, const void* typeKey, Invoker invoke);
template <class T>
const void* TypeKey() {
  static const char key = 0;
  return &key;
}
}  // namespace animation_detail

template <class T>
bool RegisterAnimationEvent(const std::string& operation, void (T::*method)()) {
  static_assert(std::is_base_of_v<Component, T>, "animation events call components");
  animation_detail::Register(operation, TypeName<T>(), animation_detail::TypeKey<T>(), [method](Component& c) {
    auto* target = dynamic_cast<T*>(&c);
    if (!target) return false;
    (target->*method)();
    return true;
  });
  return true;
}

// Calls the operation ("Operation" or "Type.Operation") on every matching component of the
// object, in component order; returns how many ran.
int DispatchAnimationEvent(SceneObject& object, const std::string& operation);

}  // namespace engine
