/*
 * Keeps named callbacks in a vector, not a map, so that they run in the order they were first
 * registered.
 */
#include "engine/platform/StartupHooks.h"

#include <utility>
#include <vector>

namespace engine::platform {
namespace {

std::vector<std::pair<std::string, std::function<void()>>>& Hooks() {
  static std::vector<std::pair<std::string, std::function<void()>>> hooks;
  return hooks;
}

}  // namespace

void AddBeforeFirstSceneHook(const std::string& name, std::function<void()> hook) {
  for (auto& [n, h] : Hooks())
    if (n == name) {
      // The replacement keeps the old hook's place in the order.
      h = std::move(hook);
      return;
    }
  Hooks().emplace_back(name, std::move(hook));
}

void RemoveBeforeFirstSceneHook(const std::string& name) {
  auto& hooks = Hooks();
  for (auto it = hooks.begin(); it != hooks.end(); ++it)
    if (it->first == name) {
      hooks.erase(it);
      return;
    }
}

void RunBeforeFirstSceneHooks() {
  // A hook may register another: walk a copy.
  auto hooks = Hooks();
  // Hooks added or removed during the walk affect only the next run. An empty function is skipped,
  // since calling it would throw.
  for (auto& [name, hook] : hooks)
    if (hook) hook();
}

}  // namespace engine::platform
