/*
 * Keeps one process-wide list of named operations and calls them on an object's components.
 * Registration adds an invoker per operation and component type; a dispatch selects by name, then
 * offers each component to each selected invoker, which itself decides whether the type fits.
 */
#include "engine/animation/AnimationEvents.h"

#include "engine/core/SceneObject.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Handler {
  std::string operation;
  std::string typeName;
  const void* typeKey;
  animation_detail::Invoker invoke;
};

// A function-local static exists from its first use, so registrations made during static
// initialisation find it ready.
std::vector<Handler>& Handlers() {
  static std::vector<Handler> handlers;
  return handlers;
}

}  // namespace

void animation_detail::Register(const std::string& operation, const std::string& typeName, const void* typeKey,
                                Invoker invoke) {
  // Registering the same operation and type again replaces the invoker, so an event does not run
  // twice.
  for (auto& h : Handlers())
    if (h.operation == operation && h.typeKey == typeKey) {
      h.invoke = std::move(invoke);
      return;
    }
  Handlers().push_back({operation, typeName, typeKey, std::move(invoke)});
}

int DispatchAnimationEvent(SceneObject& object, const std::string& operation) {
  std::string typeName;
  std::string name = operation;
  // Splits at the last dot: "Game.Enemy.Die" gives type "Game.Enemy" and operation "Die".
  if (auto dot = operation.rfind('.'); dot != std::string::npos) {
    typeName = operation.substr(0, dot);
    name = operation.substr(dot + 1);
  }
  std::vector<const Handler*> matching;
  for (auto& h : Handlers())
    if (h.operation == name && (typeName.empty() || h.typeName == typeName)) matching.push_back(&h);
  if (matching.empty()) return 0;

  // Over a snapshot: a handler may add, remove or destroy components.
  std::vector<std::pair<Component*, std::shared_ptr<LifeToken>>> components;
  for (auto& c : object.Components()) components.emplace_back(c.get(), c->Token());
  // Copies of the invokers: a handler may register more operations.
  std::vector<animation_detail::Invoker> invokers;
  for (auto* h : matching) invokers.push_back(h->invoke);

  int calls = 0;
  for (auto& [component, token] : components)
    for (auto& invoke : invokers) {
      // The token outlives its component, so the flag can be read after a handler destroyed it.
      if (!token->alive) break;
      if (invoke(*component)) ++calls;
    }
  return calls;
}

}  // namespace engine
